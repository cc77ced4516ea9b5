#pragma once
// The tweening package as the game sees it: static calls on the current
// tween system, in the words a designer uses. Every call takes the same plain
// TweenSettings and returns a handle that reads empty once the tween is gone.
//
//   Tween::MoveTo(door, p + Vec3(-x, 0, z),
//                 {.duration = doorOpenTimer, .ease = Ease::Linear, .space = TweenSpace::Local});

#include <functional>
#include <string_view>
#include <vector>

#include "engine/core/Forward.h"
#include "engine/core/Math.h"
#include "engine/tween/ColorTarget.h"
#include "engine/tween/TweenHandle.h"
#include "engine/tween/TweenSettings.h"

namespace kv {

class Tween {
public:
    // Position, in settings.space; only the axes in settings.axes move.
    static TweenHandle MoveTo(GameObject* object, const Vec3& to, const TweenSettings& s = {});
    static TweenHandle MoveBy(GameObject* object, const Vec3& by, const TweenSettings& s = {});
    static TweenHandle MoveFrom(GameObject* object, const Vec3& from, const TweenSettings& s = {});
    /// Along a path through `points`, starting from where the object stands.
    static TweenHandle MovePath(GameObject* object, std::vector<Vec3> points,
                                const TweenSettings& s = {});
    // Local scale.
    static TweenHandle ScaleTo(GameObject* object, const Vec3& to, const TweenSettings& s = {});
    static TweenHandle ScaleBy(GameObject* object, const Vec3& by, const TweenSettings& s = {});
    static TweenHandle ScaleFrom(GameObject* object, const Vec3& from, const TweenSettings& s = {});
    // Euler angles in degrees; To and From take the shorter way round each axis, By turns the full
    // amount.
    static TweenHandle RotateTo(GameObject* object, const Vec3& to, const TweenSettings& s = {});
    static TweenHandle RotateBy(GameObject* object, const Vec3& by, const TweenSettings& s = {});
    static TweenHandle RotateFrom(GameObject* object, const Vec3& from,
                                  const TweenSettings& s = {});
    // A shake of `amount` that comes back to the start (easing forced to Punch).
    static TweenHandle PunchPosition(GameObject* object, const Vec3& amount,
                                     const TweenSettings& s = {});
    static TweenHandle PunchScale(GameObject* object, const Vec3& amount,
                                  const TweenSettings& s = {});
    static TweenHandle PunchRotation(GameObject* object, const Vec3& amount,
                                     const TweenSettings& s = {});

    /// Colour of the first ColorTarget component on the object.
    static TweenHandle ColorTo(GameObject* object, const Color& to, const TweenSettings& s = {});
    /// Colour through a getter and setter; ends with `owner`.
    static TweenHandle ColorTo(GameObject* owner, ColorAccess access, const Color& to,
                               const TweenSettings& s = {});

    /// A plain value handed to `onUpdate` after each step; ends with `owner` if one is given.
    static TweenHandle ValueTo(float from, float to, std::function<void(float)> onUpdate,
                               const TweenSettings& s = {}, GameObject* owner = nullptr);
    /// A plain value handed to the registered one-number method `method` of `target`.
    static TweenHandle ValueTo(Component* target, std::string_view method, float from, float to,
                               const TweenSettings& s = {});
    /// A registered float field of a component, from its value when the delay ends.
    static TweenHandle FieldTo(Component* target, std::string_view field, float to,
                               const TweenSettings& s = {});

    static bool IsRunning(TweenHandle tween);
    static bool Stop(TweenHandle tween);
    /// Stops every tween of the object; how many there were.
    static int StopAll(const GameObject* object);
    static int StopByName(const GameObject* object, std::string_view name);
    /// Running (or waiting) tweens on the object.
    static int Count(const GameObject* object);

    /// The system these calls use. The engine sets it; nullptr selects an
    /// internal one (which nobody steps), so the calls are always safe.
    static void SetCurrent(TweenSystem* system);
    static TweenSystem& Current();
};

}  // namespace kv
