#pragma once
// The screens were laid out for 1280x800. These shared calculations map
// reference rectangles and sizes onto the real screen and stretch objects by
// the screen's aspect ratio. Divisions are in floating point on the integer
// screen size.

#include "engine/core/Forward.h"
#include "engine/core/Math.h"
#include "game/core/Enumerations.h"

namespace kovalane {

class ScaleController {
public:
    ScaleController() = delete;

    static constexpr float kReferenceWidth = 1280.f;
    static constexpr float kReferenceHeight = 800.f;

    static kv::Vec4 returnRect;  // x, y, width, height
    static kv::Vec3 Vec3;
    static float xValue;
    static float xDivValue;
    static float yDivValue;
    static float yValue;
    /// The scaling installed by setGUIScale for screen-space drawing.
    static kv::Mat4 guiMatrix;

    static kv::Vec4 scaledRect(float x, float y, float width, float height);
    static kv::Vec4 scaledRect(const kv::Vec4& rect);
    static float scaleWidth(float width);
    static float scaleHeight(float height);
    static void setGUIScale();
    static kv::Vec3 setSceneObjectScale(kv::Transform& trans, CURRENT_AXIS _cAxis);
    static kv::Vec3 setSceneObjectScale(kv::Transform& trans, CURRENT_AXIS _cAxis,
                                        float multiplier);
    static void xValueControl(float btnWidth, float btnHeight);
    static void xDivValueControl(float btnWidth, float maxScreen, float minScreen);
    static void yDivValueControl(float minScreen, float xDivVal);
    static void yValueControl();
    static void scaledRected(float btnWidth, float btnHeight, float maxScreen, float minScreen);
};

}  // namespace kovalane
