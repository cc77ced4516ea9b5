#pragma once
// One animated element of a pop-up panel. Its panel plays the entry animation
// when it is shown and the exit animation when it is hidden; the scene decides
// which effects an element has: a slide from one side, a pop from a smaller
// scale, a shrink, a fade of its image or text, or a move to a fixed place.

#include "engine/core/Math.h"
#include "engine/scene/Component.h"
#include "engine/tween/TweenSettings.h"

namespace kovalane {

class MoveUIBase : public kv::Component {
public:
    bool xDir = false;
    bool yDir = false;
    bool left = false;
    bool up = false;
    bool scale = false;
    bool popup = false;
    bool directPlay = false;
    float time = 0;  // 0 means 1 second
    float delay = 0;
    float revdelay = 0;
    float alphaVal = 0;  // 0 means fully opaque
    float _val = 0;
    kv::Ease effectType = kv::Ease::EaseOutExpo;
    kv::LoopKind loopType = kv::LoopKind::None;
    int addValue = 0;  // 0 means 1
    kv::Vec3 _pos{0, 0, 0};
    bool alphaFade = false;
    bool moveToPos = false;
    bool IsText = false;
    kv::Color _textColor{1, 1, 1, 1};

    void CallStart();
    void Call();
    void Reverse();
    void CallWithReverse();
    void TextFade(float value);
    void SpriteFade(float value);
    void OnTextFadeComplete();
    void OnSpriteFadeComplete();
    void OnTextFadeReverseComplete();
    void OnSpriteFadeReverseComplete();

protected:
    void OnCreate() override;

private:
    kv::TweenSettings Timing(double delaySeconds) const;
    void SlideTo(float xTarget, float yTarget, double delaySeconds);

    // The size the element was made at: where a pop-up grows back to.
    kv::Vec3 restScale_{1, 1, 1};
};

}  // namespace kovalane
