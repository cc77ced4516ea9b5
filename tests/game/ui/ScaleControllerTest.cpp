/*
 * Checks how layouts made for a 1280 by 800 reference are stretched to other screens, and how a
 * backdrop is fitted to an orthographic camera. The screen size is global and ScaleController
 * leaves its results in static members, so tests set the size before calling it and read the
 * results straight afterwards. Some tests build a bare World and run its starts by hand, while the
 * backdrop test needs real frames from the harness, because its fit comes later than its start.
 */
#include <gtest/gtest.h>

#include "engine/app/Screen.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "game/ui/AutoScale.h"
#include "game/ui/ScaleController.h"

namespace kovalane {
namespace {

class ScreenSize : public ::testing::Test {
protected:
    // The size outlives a test, so the reference size is put back for whichever test runs next,
    // even when a check has failed.
    void TearDown() override { kv::Screen::SetSize(1280, 800); }
};

struct RectCase {
    int w, h;
    kv::Vec4 in, out;
};

TEST_F(ScreenSize, ReferenceRectanglesMapOntoTheScreen) {
    const RectCase cases[] = {
        {1280, 800, {10, 20, 300, 40}, {10, 20, 300, 40}},
        {1920, 1080, {100, 100, 200, 50}, {150, 135, 300, 67.5f}},
        {640, 400, {1280, 800, 64, 32}, {640, 400, 32, 16}},
        {800, 1280, {640, 400, 100, 100}, {400, 640, 62.5f, 160}},
    };
    for (const RectCase& c : cases) {
        kv::Screen::SetSize(c.w, c.h);
        const kv::Vec4 r = ScaleController::scaledRect(c.in);
        for (int i = 0; i < 4; ++i)
            EXPECT_FLOAT_EQ(r[i], c.out[i]) << c.w << "x" << c.h << " [" << i << "]";
        // The result is also kept in a static member, which the next call overwrites.
        EXPECT_EQ(ScaleController::returnRect, r);
        EXPECT_FLOAT_EQ(ScaleController::scaleWidth(c.in.z), c.out.z);
        EXPECT_FLOAT_EQ(ScaleController::scaleHeight(c.in.w), c.out.w);
    }
}

TEST_F(ScreenSize, GuiScaleIsTheScreenOverTheReference) {
    kv::Screen::SetSize(1920, 1200);
    ScaleController::setGUIScale();
    EXPECT_FLOAT_EQ(ScaleController::Vec3.x, 1.5f);
    EXPECT_FLOAT_EQ(ScaleController::Vec3.y, 1.5f);
    EXPECT_FLOAT_EQ(ScaleController::Vec3.z, 1.f);
}

// The chosen axis is replaced, not multiplied: y goes from 3 to 1920 / 1080 = 1.7778, and z with
// the factor 2 from 4 to 3.5556. The other axes keep their scale.
TEST_F(ScreenSize, ObjectsStretchByTheAspectRatioOnOneAxis) {
    kv::Screen::SetSize(1920, 1080);
    kv::World world;
    world.MakeCurrent();
    kv::Transform& t = world.CreateObject("Board")->transform();
    t.localScale = {2, 3, 4};
    kv::Vec3 s = ScaleController::setSceneObjectScale(t, CURRENT_AXIS::Y_AXIS);
    EXPECT_NEAR(s.y, 1.7778f, 1e-4);
    EXPECT_FLOAT_EQ(s.x, 2.f);
    EXPECT_FLOAT_EQ(s.z, 4.f);
    s = ScaleController::setSceneObjectScale(t, CURRENT_AXIS::Z_AXIS, 2.f);
    EXPECT_NEAR(s.z, 3.5556f, 1e-4);
    // Read after the two calls above, so the comparison holds whether or not they wrote to the
    // transform.
    const kv::Vec3 before = t.localScale;
    EXPECT_EQ(ScaleController::setSceneObjectScale(t, static_cast<CURRENT_AXIS>(3)), before);
}

TEST_F(ScreenSize, AutoScaleStretchesOnceWhenItStarts) {
    kv::Screen::SetSize(1920, 1080);
    kv::World world;
    world.MakeCurrent();
    kv::GameObject* o = world.CreateObject("Sky");
    o->AddComponent<AutoScale>()->_axis = CURRENT_AXIS::X_AXIS;
    // No engine loop runs here, so the start has to be triggered by hand, after _axis has been
    // set.
    world.RunPendingStarts();
    EXPECT_NEAR(o->transform().localScale.x, 1.7778f, 1e-4);
    EXPECT_FLOAT_EQ(o->transform().localScale.y, 1.f);
}

// The numbers fit together as 200 / 100 = 2, 1280 / 200 = 6.4, 800 / 6.4 = 125 and 6.4 * 2 = 12.8.
// Sizes are passed in, so no screen needs setting.
TEST(ScaleControllerButtons, HelpersChainInOrder) {
    ScaleController::scaledRected(200, 100, 1280, 800);
    EXPECT_FLOAT_EQ(ScaleController::xValue, 2.f);
    EXPECT_FLOAT_EQ(ScaleController::xDivValue, 125.f);
    EXPECT_FLOAT_EQ(ScaleController::yDivValue, 6.4f);
    EXPECT_FLOAT_EQ(ScaleController::yValue, 12.8f);
}

}  // namespace
}  // namespace kovalane

#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "game/ui/SpriteScaleController.h"
#include "support/EngineHarness.h"

namespace kovalane {
namespace {

TEST(SpriteScaleController, FillsTheOrthographicViewAtTheEndOfItsFirstFrame) {
    struct Case {
        // Horizontal and Vertical change one axis and leave the other at 3, while SpriteObject
        // uses the width's factor of 4 for both. Depth stays 7 throughout.
        Stretch stretch;
        kv::Vec3 expected;
    } cases[] = {
        // size 5 * ratio 2 = 10; x = 10 / 800 * 1280 / 4 = 4; y = 10 / 2 = 5
        {Stretch::Both, {4, 5, 7}},
        {Stretch::Horizontal, {4, 3, 7}},
        {Stretch::Vertical, {3, 5, 7}},
        {Stretch::SpriteObject, {4, 4, 7}},
    };
    for (const Case& c : cases) {
        kv::testing::EngineHarness h;
        auto* camera = h.Make("Cam")->AddComponent<kv::Camera>();
        camera->orthographic = true;
        camera->orthographicSize = 5;
        kv::GameObject* picture = h.Make("Backdrop");
        // x and y start at 3, which no fitted value equals, so an axis left alone can be told from
        // one that was set.
        picture->transform().localScale = {3, 3, 7};
        auto* mesh = picture->AddComponent<kv::MeshRenderer>();
        mesh->mesh = kv::MeshKind::Plane;
        mesh->size = {4, 2, 1};
        auto* s = picture->AddComponent<SpriteScaleController>();
        s->_mCamera = camera;
        s->ratio = 2;
        s->stretchDirection = c.stretch;
        h.Frames(1);
        EXPECT_EQ(picture->transform().localScale,
                  kv::Vec3(3, 3, 7));  // not yet: the camera may still change
        h.Frames(1);
        EXPECT_EQ(picture->transform().localScale, c.expected) << static_cast<int>(c.stretch);
    }
}

}  // namespace
}  // namespace kovalane
