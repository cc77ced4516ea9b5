#pragma once
// Every running tween of the game, stepped once per frame after the frame's
// update. Game code reaches it through the Tween façade (Tween.h), which has
// the friendly names; this class has the few general entry points.

#include <cstddef>
#include <functional>
#include <memory>
#include <string_view>
#include <vector>

#include "engine/core/Forward.h"
#include "engine/core/Math.h"
#include "engine/tween/ColorTarget.h"
#include "engine/tween/TweenHandle.h"
#include "engine/tween/TweenSettings.h"

namespace kv {

class TweenSystem {
public:
    enum class Property { Position, Scale, Rotation };  // rotation in Euler degrees
    enum class Mode {
        To,    // from where it stands when the delay ends, to the value
        By,    // from where it stands, by the value (a punch is By with Ease::Punch)
        From,  // jumps to the value at once, then back to where it stood when made
    };

    TweenSystem();
    ~TweenSystem();
    TweenSystem(const TweenSystem&) = delete;
    TweenSystem& operator=(const TweenSystem&) = delete;

    /// One frame. Values are written first; then value callbacks and completion
    /// calls run, in the order the tweens were made. Tweens made by those calls
    /// start counting from the next step.
    void Step(double scaledDelta, double unscaledDelta);

    /// A move, scale or rotation of `object`. Empty handle (and a log line) without an object.
    TweenHandle AddTransform(GameObject* object, Property property, Mode mode, const Vec3& value,
                             const TweenSettings& settings);
    /// Colour of the first ColorTarget component on `object`.
    TweenHandle AddColor(GameObject* object, const Color& to, const TweenSettings& settings);
    /// Colour reached through `access`; the tween lives as long as `owner`.
    TweenHandle AddColor(GameObject* owner, ColorAccess access, const Color& to,
                         const TweenSettings& settings);
    /// A float from `from` to `to`, handed to `onUpdate` after every step. With
    /// an owner it ends with the owner; without one it runs until done or stopped.
    TweenHandle AddValue(GameObject* owner, float from, float to,
                         std::function<void(float)> onUpdate, const TweenSettings& settings);
    /// A float handed to the registered one-argument method `method` of `target`.
    TweenHandle AddValueCall(Component* target, std::string_view method, float from, float to,
                             const TweenSettings& settings);
    /// The registered float (or double) field `field` of `target`, from its value when the delay
    /// ends.
    TweenHandle AddField(Component* target, std::string_view field, float to,
                         const TweenSettings& settings);
    /// Along a path through `points` (world or local per settings.space). The
    /// object starts from where it stands: if that is not the first point, the
    /// path begins there.
    TweenHandle AddPath(GameObject* object, std::vector<Vec3> points,
                        const TweenSettings& settings);

    bool IsRunning(TweenHandle tween) const;
    bool Stop(TweenHandle tween);
    /// Stops the tweens of one object (those it owns); returns how many there were.
    int StopAll(const GameObject* object);
    int StopByName(const GameObject* object, std::string_view name);
    /// Stops every tween (a scene load, a test's fresh start).
    int StopEverything();
    /// Running tweens of one object, waiting ones included.
    int Count(const GameObject* object) const;
    std::size_t Count() const;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace kv
