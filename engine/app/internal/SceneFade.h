#pragma once
// Scene changes dip through black instead of cutting. The fade is only drawn:
// a load still happens at the end of the frame it is due in, so what the game,
// the scenario runner and the tests see never waits for it, and headless runs
// (which draw nothing) are not touched at all.
//
// While an asynchronous build runs, the old scene darkens towards black over
// kOutSeconds; when a new scene switches in, it starts from black (or from
// however dark the fade-out got, at least kSwitchDarkness) and clears over
// kInSeconds. A plain load switches in at the end of the frame that asked for
// it, so it has no frames to fade out over and only fades in.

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
    /// A black rectangle over the whole window while the fade shows.
    void Draw(UiDrawList& list, int width, int height) const;

private:
    bool seen_ = false;  // the first scene appears without a fade from a previous one
    long long switches_ = 0;
    double last_ = 0;
    float darkness_ = 0;
};

}  // namespace kv
