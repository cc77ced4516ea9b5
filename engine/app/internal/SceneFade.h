#pragma once
// Scene changes dip through black instead of cutting. The fade is only drawn:
// a load still happens at the end of the frame it is due in, so what the game,
// the scenario runner and the tests see never waits for it, and headless runs
// (which draw nothing) are not touched at all.
//
// While an asynchronous build runs, the old scene darkens towards black over
// kOutSeconds; when a new scene switches in, it starts from black (or from
// however dark the fade-out got, at least kSwitchDarkness) and clears over
// kInSeconds. A plain load in a window at play (not a replay, not fixed
// frames) is held by PlainLoadFadeOut: the picture darkens for
// kSeconds while the game runs no frame at all, then the load is performed
// and the game's next frame finds the new scene, exactly as if the load had
// come at the end of the frame that asked for it. What the game sees, and so
// a recording of it, is the same with or without the hold.

#include "engine/core/Forward.h"

namespace kv {

class SceneFade {
public:
    static constexpr double kOutSeconds = 0.25;
    static constexpr double kInSeconds = 0.25;
    static constexpr float kSwitchDarkness = 1.0f;

    /// Once a drawn frame: the scene manager's switch count, whether a build is
    /// under way, and the unscaled clock (the fade runs through a pause).
    void Update(long long switches, bool building, double now);
    /// 0 clear .. 1 black.
    float darkness() const { return darkness_; }
    /// After Update: at least this dark (a held load's fade-out, 0..1).
    void Hold(float progress);
    /// A black rectangle over the whole window while the fade shows.
    void Draw(UiDrawList& list, int width, int height) const;

private:
    bool seen_ = false;  // the first scene appears without a fade from a previous one
    long long switches_ = 0;
    double last_ = 0;
    float darkness_ = 0;
};

/// The fade-out of a plain load held by the window (SceneManager::SetHoldPlainLoads).
class PlainLoadFadeOut {
public:
    static constexpr double kSeconds = 0.2;

    /// Before each engine frame, with the window's real frame length: true
    /// while a held load is still fading out and the game must not step; once
    /// kSeconds have passed it performs the load and answers false.
    bool Hold(SceneManager& scenes, double seconds);
    /// 0 .. 1 through the fade-out; 0 with nothing held.
    float progress() const { return static_cast<float>(elapsed_ / kSeconds); }

private:
    double elapsed_ = 0;
};

}  // namespace kv
