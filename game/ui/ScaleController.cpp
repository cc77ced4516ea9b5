/*
 * Converts sizes from the 1280x800 layout to the current screen, each axis by its own factor, so
 * proportions change on a screen of another shape. Many results are also left in static fields
 * shared by all callers, where the next call overwrites them. The button ratios form a chain in
 * which later steps read what earlier ones stored; scaledRected runs that chain in the right
 * order.
 */
#include "game/ui/ScaleController.h"

#include "engine/app/Screen.h"
#include "engine/scene/Reflection.h"
#include "engine/scene/Transform.h"

namespace kovalane {

kv::Vec4 ScaleController::returnRect{0, 0, 0, 0};
kv::Vec3 ScaleController::Vec3{1, 1, 1};
float ScaleController::xValue = 0;
float ScaleController::xDivValue = 0;
float ScaleController::yDivValue = 0;
float ScaleController::yValue = 0;
kv::Mat4 ScaleController::guiMatrix{1.f};

namespace {
// Read again at each call, so a changed screen size counts from the next calculation on. The cast
// keeps the divisions below out of integer arithmetic.
float W() {
    return static_cast<float>(kv::Screen::width());
}
float H() {
    return static_cast<float>(kv::Screen::height());
}
}  // namespace

// On a 1920x1080 screen the rectangle (640, 400, 128, 80) becomes (960, 540, 192, 108). The same
// value stays in returnRect until the next call.
kv::Vec4 ScaleController::scaledRect(float x, float y, float width, float height) {
    returnRect = kv::Vec4(W() * x / kReferenceWidth, H() * y / kReferenceHeight,
                          W() * width / kReferenceWidth, H() * height / kReferenceHeight);
    return returnRect;
}

kv::Vec4 ScaleController::scaledRect(const kv::Vec4& rect) {
    return scaledRect(rect.x, rect.y, rect.z, rect.w);
}

float ScaleController::scaleWidth(float width) {
    return W() * width / kReferenceWidth;
}
float ScaleController::scaleHeight(float height) {
    return H() * height / kReferenceHeight;
}

void ScaleController::setGUIScale() {
    // A 1920x1080 screen gives (1.5, 1.35, 1). The matrix is built from identity, so repeated
    // calls do not pile up; after a change of screen size it is stale until the next call.
    Vec3 = kv::Vec3(W() / kReferenceWidth, H() / kReferenceHeight, 1.f);
    guiMatrix = glm::scale(kv::Mat4(1.f), Vec3);
}

kv::Vec3 ScaleController::setSceneObjectScale(kv::Transform& trans, CURRENT_AXIS _cAxis) {
    return setSceneObjectScale(trans, _cAxis, 1.f);
}

kv::Vec3 ScaleController::setSceneObjectScale(kv::Transform& trans, CURRENT_AXIS _cAxis,
                                              float multiplier) {
    const int axis = static_cast<int>(_cAxis);
    // Replaces the chosen component instead of multiplying it, so calling twice gives the same
    // result: 1920x1080 with multiplier 1 gives about 1.78. An axis outside 0 to 2 would index
    // past the vector, so it leaves the scale as it was.
    if (axis >= 0 && axis <= 2) trans.localScale[axis] = W() / H() * multiplier;
    return trans.localScale;
}

void ScaleController::xValueControl(float btnWidth, float btnHeight) {
    xValue = btnWidth / btnHeight;
}

void ScaleController::xDivValueControl(float btnWidth, float maxScreen, float minScreen) {
    xDivValue = btnWidth * minScreen / maxScreen;
}

void ScaleController::yDivValueControl(float minScreen, float xDivVal) {
    yDivValue = minScreen / xDivVal;
}

void ScaleController::yValueControl() {
    yValue = xValue * yDivValue;
}

void ScaleController::scaledRected(float btnWidth, float btnHeight, float maxScreen,
                                   float minScreen) {
    xValueControl(btnWidth, btnHeight);
    xDivValueControl(btnWidth, maxScreen, minScreen);
    yDivValueControl(minScreen, xDivValue);
    yValueControl();
}

namespace {
// By name the object comes as a path; a missing one scales nothing.
kv::Vec3 SceneObjectScaleByName(kv::Transform* trans, CURRENT_AXIS axis) {
    return trans ? ScaleController::setSceneObjectScale(*trans, axis) : kv::Vec3(0.f);
}
kv::Vec3 SceneObjectScaleTimesByName(kv::Transform* trans, CURRENT_AXIS axis, float multiplier) {
    return trans ? ScaleController::setSceneObjectScale(*trans, axis, multiplier) : kv::Vec3(0.f);
}
// A separate name for each overload, since the address of an overloaded method is ambiguous
// without a cast.
kv::Vec4 ScaledRectOf(float x, float y, float width, float height) {
    return ScaleController::scaledRect(x, y, width, height);
}
kv::Vec4 ScaledRectOfRect(const kv::Vec4& rect) {
    return ScaleController::scaledRect(rect);
}
}  // namespace

KV_REGISTER_STATIC(ScaleController) {
    t.StaticField("returnRect", &ScaleController::returnRect);
    t.StaticField("Vec3", &ScaleController::Vec3);
    t.StaticField("xValue", &ScaleController::xValue);
    t.StaticField("xDivValue", &ScaleController::xDivValue);
    t.StaticField("yDivValue", &ScaleController::yDivValue);
    t.StaticField("yValue", &ScaleController::yValue);
    t.StaticMethod("scaleWidth", &ScaleController::scaleWidth);
    t.StaticMethod("scaleHeight", &ScaleController::scaleHeight);
    t.StaticMethod("setGUIScale", &ScaleController::setGUIScale);
    t.StaticMethod("scaledRected", &ScaleController::scaledRected);
    t.StaticMethod("scaledRect", &ScaledRectOf);
    t.StaticMethod("scaledRect", &ScaledRectOfRect);
    t.StaticMethod("setSceneObjectScale", &SceneObjectScaleByName);
    t.StaticMethod("setSceneObjectScale", &SceneObjectScaleTimesByName);
    t.StaticMethod("xValueControl", &ScaleController::xValueControl);
    t.StaticMethod("xDivValueControl", &ScaleController::xDivValueControl);
    t.StaticMethod("yDivValueControl", &ScaleController::yDivValueControl);
    t.StaticMethod("yValueControl", &ScaleController::yValueControl);
}

}  // namespace kovalane
