// The façade only names things; the tweens live in TweenSystem.

#include "engine/tween/Tween.h"

#include "engine/tween/TweenSystem.h"

namespace kv {
namespace {

// Returns a reference to the slot itself, so SetCurrent writes the same pointer that Current
// reads. As a function-local static it is ready on first use, even when another file's static
// initialiser gets here first.
TweenSystem*& CurrentPointer() {
    static TweenSystem* current = nullptr;
    return current;
}

TweenHandle AddTransform(GameObject* o, TweenSystem::Property p, TweenSystem::Mode m, const Vec3& v,
                         const TweenSettings& s) {
    return Tween::Current().AddTransform(o, p, m, v, s);
}

// Takes the settings by value so the ease can be replaced without touching the caller's copy;
// whatever ease the caller chose is ignored. The Punch curve is 0 at both ends and swings between:
// at t = 0.075 it gives 2^-0.75 * sin(pi/2), about 0.59 of the amount.
TweenHandle Punch(GameObject* o, TweenSystem::Property p, const Vec3& amount, TweenSettings s) {
    s.ease = Ease::Punch;
    return Tween::Current().AddTransform(o, p, TweenSystem::Mode::By, amount, s);
}

using P = TweenSystem::Property;
using M = TweenSystem::Mode;

}  // namespace

// Keeps the bare pointer and takes no ownership, so the system must outlive its time here or be
// cleared with nullptr first. Running tweens are not carried over to the new system.
void Tween::SetCurrent(TweenSystem* system) {
    CurrentPointer() = system;
}

TweenSystem& Tween::Current() {
    // Built on the first call, even when a system is already set, and kept until the program
    // exits.
    static TweenSystem fallback;
    TweenSystem* current = CurrentPointer();
    return current ? *current : fallback;
}

// This and the eight calls below differ only in the property and mode they pass on.
TweenHandle Tween::MoveTo(GameObject* o, const Vec3& v, const TweenSettings& s) {
    return AddTransform(o, P::Position, M::To, v, s);
}
TweenHandle Tween::MoveBy(GameObject* o, const Vec3& v, const TweenSettings& s) {
    return AddTransform(o, P::Position, M::By, v, s);
}
TweenHandle Tween::MoveFrom(GameObject* o, const Vec3& v, const TweenSettings& s) {
    return AddTransform(o, P::Position, M::From, v, s);
}
TweenHandle Tween::ScaleTo(GameObject* o, const Vec3& v, const TweenSettings& s) {
    return AddTransform(o, P::Scale, M::To, v, s);
}
TweenHandle Tween::ScaleBy(GameObject* o, const Vec3& v, const TweenSettings& s) {
    return AddTransform(o, P::Scale, M::By, v, s);
}
TweenHandle Tween::ScaleFrom(GameObject* o, const Vec3& v, const TweenSettings& s) {
    return AddTransform(o, P::Scale, M::From, v, s);
}
TweenHandle Tween::RotateTo(GameObject* o, const Vec3& v, const TweenSettings& s) {
    return AddTransform(o, P::Rotation, M::To, v, s);
}
TweenHandle Tween::RotateBy(GameObject* o, const Vec3& v, const TweenSettings& s) {
    return AddTransform(o, P::Rotation, M::By, v, s);
}
TweenHandle Tween::RotateFrom(GameObject* o, const Vec3& v, const TweenSettings& s) {
    return AddTransform(o, P::Rotation, M::From, v, s);
}
TweenHandle Tween::PunchPosition(GameObject* o, const Vec3& v, const TweenSettings& s) {
    return Punch(o, P::Position, v, s);
}
TweenHandle Tween::PunchScale(GameObject* o, const Vec3& v, const TweenSettings& s) {
    return Punch(o, P::Scale, v, s);
}
TweenHandle Tween::PunchRotation(GameObject* o, const Vec3& v, const TweenSettings& s) {
    return Punch(o, P::Rotation, v, s);
}

// The points come in by value and are moved on, so a temporary list is never copied.
TweenHandle Tween::MovePath(GameObject* o, std::vector<Vec3> points, const TweenSettings& s) {
    return Current().AddPath(o, std::move(points), s);
}
TweenHandle Tween::ColorTo(GameObject* o, const Color& to, const TweenSettings& s) {
    return Current().AddColor(o, to, s);
}
TweenHandle Tween::ColorTo(GameObject* owner, ColorAccess access, const Color& to,
                           const TweenSettings& s) {
    return Current().AddColor(owner, std::move(access), to, s);
}
// The owner is last here but first in AddValue; from and to are both floats, so swapping them
// would still compile.
TweenHandle Tween::ValueTo(float from, float to, std::function<void(float)> onUpdate,
                           const TweenSettings& s, GameObject* owner) {
    return Current().AddValue(owner, from, to, std::move(onUpdate), s);
}
TweenHandle Tween::ValueTo(Component* target, std::string_view method, float from, float to,
                           const TweenSettings& s) {
    return Current().AddValueCall(target, method, from, to, s);
}
TweenHandle Tween::FieldTo(Component* target, std::string_view field, float to,
                           const TweenSettings& s) {
    return Current().AddField(target, field, to, s);
}

// A handle is looked up in the system current now, not the one that issued it, so a SetCurrent in
// between changes who answers. The same holds for the stop and count calls below.
bool Tween::IsRunning(TweenHandle t) {
    return Current().IsRunning(t);
}
bool Tween::Stop(TweenHandle t) {
    return Current().Stop(t);
}
int Tween::StopAll(const GameObject* o) {
    return Current().StopAll(o);
}
int Tween::StopByName(const GameObject* o, std::string_view name) {
    return Current().StopByName(o, name);
}
int Tween::Count(const GameObject* o) {
    return Current().Count(o);
}

}  // namespace kv
