/*
 * Plays an element's entry and exit effects as tweens, each switched on by its own flag. OnCreate
 * must run first: it fills in defaults, records the resting place and shifts a sliding element
 * aside. CallStart or Call then brings the element in, and Reverse sends it out. The field _val
 * links these steps: for a slide it is the resting world coordinate, for a pop the starting scale.
 */
#include "game/ui/MoveUIBase.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/Reflection.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/ui/UiColor.h"

namespace kovalane {

void MoveUIBase::OnCreate() {
    // Taken before any effect here touches the scale, because CallStart puts an interrupted pop
    // back to this size.
    restScale_ = transform().localScale;
    // An element made at scale 1 gets 0.5 here, so its pop starts at half size. A slide below
    // replaces the value with a position.
    if (_val == 0) _val = transform().localScale.x - 0.5f;
    if (addValue == 0) addValue = 1;
    if (alphaVal == 0) alphaVal = 1;
    if (time == 0) time = 1;
    kv::Vec3 p = transform().position();
    if (xDir) {
        _val = p.x;
        // With left set, x = 5 and addValue 1, the element waits at 4 while _val keeps 5 as the
        // target.
        p.x += left ? -static_cast<float>(addValue) : static_cast<float>(addValue);
        transform().setPosition(p);
    }
    if (yDir) {
        _val = p.y;
        p.y += up ? static_cast<float>(addValue) : -static_cast<float>(addValue);
        transform().setPosition(p);
    }
    if (directPlay) CallStart();
    // A text that fades is made fully transparent here; otherwise an image has its colour
    // recorded, whose alpha Reverse takes as its fade target.
    if (IsText && alphaFade) {
        if (kv::Text* t = GetComponent<kv::Text>()) t->color = kv::Color(kv::Vec3(_textColor), 0.f);
    } else if (kv::Image* i = GetComponent<kv::Image>()) {
        _textColor = i->color;
    }
}

kv::TweenSettings MoveUIBase::Timing(double delaySeconds) const {
    return {.duration = time, .delay = delaySeconds, .ease = effectType, .loop = loopType};
}

// Starts one tween per enabled direction. Each is narrowed to a single axis, so the zeros in its
// target are only fillers; with neither flag set nothing moves.
void MoveUIBase::SlideTo(float xTarget, float yTarget, double delaySeconds) {
    kv::TweenSettings s = Timing(delaySeconds);
    if (xDir) {
        s.axes = kv::Axes::X;
        kv::Tween::MoveTo(&gameObject(), kv::Vec3(xTarget, 0, 0), s);
    }
    if (yDir) {
        s.axes = kv::Axes::Y;
        kv::Tween::MoveTo(&gameObject(), kv::Vec3(0, yTarget, 0), s);
    }
}

void MoveUIBase::CallStart() {
    kv::GameObject* self = &gameObject();
    if (popup) {
        // A panel hidden before its pop finished keeps its half-grown size
        // (a tween waits while its object is inactive); growing "to the
        // current size" would then leave it small for good, so an unfinished
        // pop is dropped and the element starts again from its made size.
        if (kv::Tween::Count(self) > 0) {
            kv::Tween::StopAll(self);
            kv::Vec3 sizeNow = transform().localScale;
            transform().localScale = kv::Vec3(restScale_.x, restScale_.y, sizeNow.z);
        }
        kv::TweenSettings s = Timing(delay);
        s.axes = kv::Axes::XY;
        kv::Tween::ScaleFrom(self, kv::Vec3(_val, _val, 1.f), s);
    }
    if (scale) {
        kv::TweenSettings s = Timing(delay);
        s.axes = kv::Axes::XY;
        // This change is relative: a scale of 1 goes to 0.5 in x and y, and z has no part in it.
        kv::Tween::ScaleBy(self, kv::Vec3(-0.5f, -0.5f, 0.f), s);
    }
    if (alphaFade) {
        const float from = IsText ? TextAlpha(*self) : ImageAlpha(*self);
        // The fade is 0.1 seconds shorter than the other effects, 0.9 for a time of 1, and it does
        // not take loopType.
        kv::TweenSettings s{.duration = time - 0.1, .delay = delay, .ease = effectType};
        s.CallOnComplete(this, IsText ? "OnTextFadeComplete" : "OnSpriteFadeComplete");
        kv::Tween::ValueTo(this, IsText ? "TextFade" : "SpriteFade", from, alphaVal, s);
    }
    if (moveToPos) kv::Tween::MoveTo(self, _pos, Timing(delay));
    // Without a fade the slide starts along with the other effects; with one, no slide is started
    // here.
    if (!alphaFade) Call();
}

void MoveUIBase::Call() {
    SlideTo(_val, _val, delay);
}

void MoveUIBase::Reverse() {
    // The exit offset is one unit whatever addValue says: the panel is hidden
    // right after, so the element only needs to start moving away.
    SlideTo(left ? _val - 1 : _val + 1, up ? _val + 1 : _val - 1, revdelay);
    if (alphaFade) {
        kv::GameObject* self = &gameObject();
        const float from = IsText ? TextAlpha(*self) : ImageAlpha(*self);
        const float to = IsText ? 0.f : _textColor.a;
        kv::TweenSettings s{.duration = time, .delay = revdelay, .ease = effectType};
        s.CallOnComplete(this,
                         IsText ? "OnTextFadeReverseComplete" : "OnSpriteFadeReverseComplete");
        kv::Tween::ValueTo(this, IsText ? "TextFade" : "SpriteFade", from, to, s);
    }
}

void MoveUIBase::CallWithReverse() {
    SlideTo(_val, _val, delay);
    // Counted from now, without delay: for a time of 0.5, Reverse is due after 1.5 seconds and
    // then waits revdelay itself.
    Invoke("Reverse", time + 1);
}

void MoveUIBase::TextFade(float value) {
    SetTextAlpha(gameObject(), value);
}
void MoveUIBase::SpriteFade(float value) {
    SetImageAlpha(gameObject(), value);
}
// Sets the exact end value once the tween is done, whatever its last step gave.
void MoveUIBase::OnTextFadeComplete() {
    SetTextAlpha(gameObject(), alphaVal);
}
void MoveUIBase::OnSpriteFadeComplete() {
    SetImageAlpha(gameObject(), alphaVal);
}
void MoveUIBase::OnTextFadeReverseComplete() {
    SetTextAlpha(gameObject(), 0);
}
void MoveUIBase::OnSpriteFadeReverseComplete() {
    SetImageAlpha(gameObject(), 0);
}

// The strings passed to ValueTo, CallOnComplete and Invoke above must match the method names here,
// so rename both together.
KV_REGISTER_COMPONENT(MoveUIBase) {
    t.Field("xDir", &MoveUIBase::xDir);
    t.Field("yDir", &MoveUIBase::yDir);
    t.Field("left", &MoveUIBase::left);
    t.Field("up", &MoveUIBase::up);
    t.Field("scale", &MoveUIBase::scale);
    t.Field("popup", &MoveUIBase::popup);
    t.Field("directPlay", &MoveUIBase::directPlay);
    t.Field("time", &MoveUIBase::time);
    t.Field("delay", &MoveUIBase::delay);
    t.Field("revdelay", &MoveUIBase::revdelay);
    t.Field("alphaVal", &MoveUIBase::alphaVal);
    t.Field("_val", &MoveUIBase::_val);
    t.Field("effectType", &MoveUIBase::effectType);
    t.Field("loopType", &MoveUIBase::loopType);
    t.Field("addValue", &MoveUIBase::addValue);
    t.Field("_pos", &MoveUIBase::_pos);
    t.Field("alphaFade", &MoveUIBase::alphaFade);
    t.Field("moveToPos", &MoveUIBase::moveToPos);
    t.Field("IsText", &MoveUIBase::IsText);
    t.Field("_textColor", &MoveUIBase::_textColor);
    t.Method("CallStart", &MoveUIBase::CallStart);
    t.Method("Call", &MoveUIBase::Call);
    t.Method("Reverse", &MoveUIBase::Reverse);
    t.Method("CallWithReverse", &MoveUIBase::CallWithReverse);
    t.Method("TextFade", &MoveUIBase::TextFade);
    t.Method("SpriteFade", &MoveUIBase::SpriteFade);
    t.Method("OnTextFadeComplete", &MoveUIBase::OnTextFadeComplete);
    t.Method("OnSpriteFadeComplete", &MoveUIBase::OnSpriteFadeComplete);
    t.Method("OnTextFadeReverseComplete", &MoveUIBase::OnTextFadeReverseComplete);
    t.Method("OnSpriteFadeReverseComplete", &MoveUIBase::OnSpriteFadeReverseComplete);
}

}  // namespace kovalane
