// The tutorial's instruction panel.
//
// What it is for: each tutorial step gets a line of text, a hand beside the
// control it teaches (pulsing, pushing a slider up or swiping), the dimming
// overlay, and an OK button for the steps that are acknowledged rather than
// done.
// The one decision to know: it keeps no step of its own. Every call presents
// whatever GlobalVariables::mInsState says at that moment and first clears
// the previous step's animations, so a step shown twice starts afresh.
// The hand's place is its rectangle's anchors and anchored position; the
// animations work on its Transform offset on top of that place, which is why
// placing the hand also clears the offset a swipe or a push left behind.
// What it never does: choose the next step or touch game time.

#include "game/tutorial/InstructionHandler.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/LazyInstance.h"
#include "engine/scene/Reflection.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/core/GlobalVariables.h"

namespace kovalane {
namespace {

kv::Ref<InstructionHandler> sInstance;

template <class T>
T* Named(const char* name) {
    kv::World* world = kv::World::Current();
    if (!world) return nullptr;
    kv::GameObject* o = world->FindByName(name);
    if (!o) o = world->FindByPath(name, true);
    return o ? o->GetComponent<T>() : nullptr;
}

void Show(kv::Component* c, bool on) {
    if (c) c->gameObject().SetActive(on);
}

}  // namespace

InstructionHandler* InstructionHandler::Instance() {
    return sInstance.get();
}

void InstructionHandler::OnCreate() {
    sInstance = this;
    if (!_insText.get()) _insText = Named<kv::Text>("InstructionText");
    if (!_insTexture.get()) _insTexture = Named<kv::Image>("InsBG");
    if (!_insOkButton.get()) _insOkButton = Named<kv::Image>("InsOkButton");
    if (!_insHandTexture.get()) _insHandTexture = gameObject().GetComponent<kv::Image>();
    _rectTransform = gameObject().GetComponent<kv::RectTransform>();
}

void InstructionHandler::DeleteAllTweens() {
    // Scale is the one thing every animation of the hand changes; a stopped
    // pulse would otherwise leave the hand shrunk.
    if (kv::Tween::StopAll(&gameObject()) > 0) transform().localScale = kv::Vec3(1, 1, 1);
}

void InstructionHandler::SetBGVisibility(bool isVisible) {
    Show(_insOkButton.get(), isVisible);
    Show(_insTexture.get(), isVisible);
    Show(_transpTexture.get(), isVisible);
    if (!isVisible) return;
    // These steps are finished by using the control itself, not by OK.
    const e_INSTRUCTION_STATE step = GlobalVariables::mInsState;
    const bool doneByControl = step == e_INSTRUCTION_STATE::Accelration ||
                               step == e_INSTRUCTION_STATE::CameraButton ||
                               (step == e_INSTRUCTION_STATE::Break &&
                                GlobalVariables::mGameState == eGAME_STATE::GamePlay);
    if (doneByControl) Show(_insOkButton.get(), false);
}

void InstructionHandler::Place(const kv::Vec3& at) {
    if (kv::RectTransform* r = _rectTransform.get()) r->anchoredPosition = kv::Vec2(at.x, at.y);
    kv::Vec3& offset = transform().localPosition;
    offset.x = 0;
    offset.y = 0;
    // A place's z is the hand's turn in degrees, counter-clockwise about its
    // fingertip: the hand points at a control from the side where it covers
    // no label (0 points up from below).
    transform().setLocalEulerAngles(kv::Vec3(0, 0, at.z));
}

void InstructionHandler::Anchor(kv::Vec2 corner) {
    if (kv::RectTransform* r = _rectTransform.get()) r->anchorMin = r->anchorMax = corner;
}

void InstructionHandler::Face(int sprite) {
    _handTexture[static_cast<std::size_t>(sprite)].ApplyTo(_insHandTexture.get());
}

void InstructionHandler::Say(const std::string& line) {
    if (kv::Text* t = _insText.get()) t->text = line;
}

// A press: the hand shrinks and grows back, also while the game stands still.
void InstructionHandler::Pulse() {
    kv::TweenSettings s;
    s.duration = 0.25;
    s.delay = 0.25;
    s.ease = kv::Ease::Linear;
    s.loop = kv::LoopKind::PingPong;
    s.ignoreTimeScale = true;
    kv::Tween::ScaleTo(&gameObject(), kv::Vec3(0.8f, 0.8f, 0.8f), s);
}

// The throttle lesson: the hand presses, lets go, and pushes upwards.
void InstructionHandler::AccelerationHint() {
    kv::TweenSettings press;
    press.duration = 0.25;
    press.delay = 0.15;
    press.ease = kv::Ease::Linear;
    press.loop = kv::LoopKind::PingPong;
    kv::Tween::ScaleTo(&gameObject(), kv::Vec3(0.8f, 0.8f, 0.8f), press);
    kv::TweenSettings release = press;
    release.duration = 0.15;
    release.delay = 1.4;
    kv::Tween::ScaleTo(&gameObject(), kv::Vec3(1, 1, 1), release);
    kv::TweenSettings push = press;
    push.duration = 1;
    push.delay = 0.4;
    push.space = kv::TweenSpace::Local;
    push.axes = kv::Axes::Y;
    kv::Tween::MoveTo(&gameObject(), kv::Vec3(0, 100, 0), push);
}

// The junction lesson: the hand sweeps the way the slider should go, again and again.
void InstructionHandler::Swipe(bool right) {
    kv::Vec2 at{0, 0};
    float width = 0;
    if (kv::RectTransform* r = _rectTransform.get()) {
        at = r->anchoredPosition;
        width = r->sizeDelta.x;
    }
    movePos = kv::Vec3(right ? 2 * width : 0, at.y, 0);
    kv::TweenSettings s;
    s.duration = 1;
    s.ease = kv::Ease::Linear;
    s.loop = kv::LoopKind::Loop;
    s.ignoreTimeScale = true;
    s.space = kv::TweenSpace::Local;
    s.axes = kv::Axes::X;
    kv::Tween::MoveTo(&gameObject(), movePos, s);
}

void InstructionHandler::ChangeInstructionState() {
    DeleteAllTweens();
    SetBGVisibility(true);
    using S = e_INSTRUCTION_STATE;
    const S sub = GlobalVariables::mInsSubState;
    switch (GlobalVariables::mInsState) {
        case S::NoInstruction:
            Face(0);
            Place(NoInstructionPos);
            Say(NoIns);
            SetBGVisibility(false);
            break;
        case S::Accelration:
            Face(0);
            Anchor({1, 0});
            Place(AcclerationPos);
            Say(AccelrationText);
            AccelerationHint();
            break;
        case S::Break:
            Face(1);
            Anchor({1, 0});
            Place(BreakPos);
            Say(BreakText);
            Pulse();
            break;
        case S::CameraButton:
            Face(0);
            Anchor({1, 1});
            Place(CameraPos);
            Say(sub == S::CameraFreeHandMode ? CameraText_freeHandView : CameraText_DriverView);
            Pulse();
            break;
        case S::Horn:
            Face(0);
            Anchor({0, 0});
            Place(HornPos);
            Say(HornText);
            Pulse();
            break;
        case S::Speed:
            Face(0);
            Anchor({0, 1});
            Place(SpeedIndicatorPos);
            Say(SpeedText);
            break;
        case S::XpPoints:
            Face(0);
            Anchor({0, 1});
            Place(KMPos);
            Say(XPText);
            break;
        case S::TimeForLevels:
            Face(0);
            Anchor({0, 1});
            Place(TimePos);
            Say(TimerText);
            break;
        case S::SpeedLimit:
            Face(0);
            Anchor({1, 0});
            Place(SpeedLimitPos);
            Say(GlobalVariables::mInsTrigger == e_INSTRUCTION_TRIGGER::SpeedTrigger
                    ? SpeedLimiterTriggerText
                    : SpeedLimiterText);
            break;
        case S::ChangeDirection:
            Face(1);
            Place(ChangeDirectionPos);
            if (sub == S::ChangeDirection_Left) Say(DirectionLeftText);
            if (sub == S::ChangeDirection_Right) Say(DirectionRightText);
            if (sub == S::ChangeDirection_Left || sub == S::ChangeDirection_Right)
                Swipe(sub == S::ChangeDirection_Right);
            break;
        case S::Signals:
            Place(NoInstructionPos);
            Say(SignalBreakText);
            break;
        case S::Reverse:
            Face(1);
            Place(ReversePos);
            Say(ReverseText);
            break;
        default:
            break;  // the sub-states are never presented on their own
    }
}

KV_REGISTER_COMPONENT(InstructionHandler) {
    t.Field("AcclerationPos", &InstructionHandler::AcclerationPos);
    t.Field("BreakPos", &InstructionHandler::BreakPos);
    t.Field("CameraPos", &InstructionHandler::CameraPos);
    t.Field("HornPos", &InstructionHandler::HornPos);
    t.Field("NoInstructionPos", &InstructionHandler::NoInstructionPos);
    t.Field("SpeedIndicatorPos", &InstructionHandler::SpeedIndicatorPos);
    t.Field("KMPos", &InstructionHandler::KMPos);
    t.Field("TimePos", &InstructionHandler::TimePos);
    t.Field("SpeedLimitPos", &InstructionHandler::SpeedLimitPos);
    t.Field("ChangeDirectionPos", &InstructionHandler::ChangeDirectionPos);
    t.Field("ReversePos", &InstructionHandler::ReversePos);
    t.Field("fDiffInMovementYDirection", &InstructionHandler::fDiffInMovementYDirection);
    t.Field("_insText", &InstructionHandler::_insText);
    t.Field("_insTexture", &InstructionHandler::_insTexture);
    t.Field("_insOkButton", &InstructionHandler::_insOkButton);
    t.Field("_insHandTexture", &InstructionHandler::_insHandTexture);
    t.Field("_transpTexture", &InstructionHandler::_transpTexture);
    t.Field("_rectTransform", &InstructionHandler::_rectTransform);
    t.Field("_handTexture", &InstructionHandler::_handTexture);
    t.Field("movePos", &InstructionHandler::movePos);
    t.Field("AccelrationText", &InstructionHandler::AccelrationText);
    t.Field("BreakText", &InstructionHandler::BreakText);
    t.Field("CameraText_freeHandView", &InstructionHandler::CameraText_freeHandView);
    t.Field("CameraText_DriverView", &InstructionHandler::CameraText_DriverView);
    t.Field("HornText", &InstructionHandler::HornText);
    t.Field("NoIns", &InstructionHandler::NoIns);
    t.Field("SpeedLimiterText", &InstructionHandler::SpeedLimiterText);
    t.Field("SpeedLimiterTriggerText", &InstructionHandler::SpeedLimiterTriggerText);
    t.Field("SpeedText", &InstructionHandler::SpeedText);
    t.Field("XPText", &InstructionHandler::XPText);
    t.Field("ReverseText", &InstructionHandler::ReverseText);
    t.Field("TimerText", &InstructionHandler::TimerText);
    t.Field("DirectionLeftText", &InstructionHandler::DirectionLeftText);
    t.Field("DirectionRightText", &InstructionHandler::DirectionRightText);
    t.Field("SignalBreakText", &InstructionHandler::SignalBreakText);
    t.Method("ChangeInstructionState", &InstructionHandler::ChangeInstructionState);
    t.Method("SetBGVisibility", &InstructionHandler::SetBGVisibility);
    t.Method("DeleteAllTweens", &InstructionHandler::DeleteAllTweens);
    t.OnReset([] { sInstance = nullptr; });
}

}  // namespace kovalane
