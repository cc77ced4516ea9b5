#pragma once
// One per gameplay scene: owns the travel direction of the player's train
// and the in-game free-coins button, and is the second in-game command
// dispatcher (its command table is filled in later).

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

    bool dollerbutonactive = false;

    /// Commands sent by the in-game controls; the table arrives with the pop-ups.
    void OnButtonClick(std::string str);
    void dolleractive();

  protected:
    void OnCreate() override;
};

}  // namespace kovalane
