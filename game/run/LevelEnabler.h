#pragma once
// One per gameplay scene: owns the travel direction of the player's train
// and the in-game free-coins button, and is the second in-game command
// dispatcher (the tutorial-complete pop-up, the free coins and the store
// link answer here). While it lives, a window that loses focus during play
// pauses the run.

#include <string>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace kovalane {

class LevelEnabler : public kv::Component {
public:
    /// The scene's LevelEnabler, set when it is created.
    static LevelEnabler* mee();
    /// 1 forward, -1 backward.
    static int TrainDirection;
    /// The train has come to rest after a reverse request.
    static bool ReverseDone;
    /// Seconds of game time before a used free-coins button comes back.
    static constexpr double kFreeCoinsRearmSeconds = 30;

    bool dollerbutonactive = false;
    /// The fly-by's way back to the menu ("homegg"): shown only while the
    /// opening plays, the only time it answers.
    kv::Ref<kv::GameObject> homeButton;

    /// Commands sent by the in-game controls; what each does depends on the run state.
    void OnButtonClick(std::string str);
    /// The free-coins button: hides it for kFreeCoinsRearmSeconds of game time.
    void UseFreeCoins();
    /// The free-coins button comes back.
    void dolleractive();

protected:
    void OnCreate() override;
    void Step() override;
    void OnDestroy() override;

private:
    int focusHook_ = 0;
};

}  // namespace kovalane
