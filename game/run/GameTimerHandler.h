#pragma once
// The countdown of the heads-up display: the level's time limit in career
// levels and races, the time to the next station in the endless mode. It runs
// only while isTimmerUpdate is set and the run is in GamePlay, and blinks in
// the last five seconds. The text sits on the same object.

#include <string>

#include "engine/core/Forward.h"
#include "engine/core/Math.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace kovalane {

class GameTimerHandler : public kv::Component {
public:
    /// Said on screen when the endless countdown runs out and starts again.
    static constexpr const char* kEndlessRunOutNotice =
        "Out of time! A new clock starts: the next station still pays";
    /// The caption over the countdown, which says what it counts down to.
    kv::Ref<kv::Text> label;
    static std::string LabelText();
    static GameTimerHandler* Instance();
    static void SetInstance(GameTimerHandler* timer);

    float mf_LevelCompleteTimer = 0;
    bool isTimmerUpdate = false;
    bool isColorChange = false;
    int colorVal = 0;
    float _fColorChnageTime = 1;
    float _fColorChnageTimeCu = 1;
    kv::Color BaseColor{1, 1, 1, 1};
    kv::Color AlertColor{1, 0, 0, 1};
    int min = 0;
    int sec = 0;

    void UpdateTime(int timeToChange);
    void makefail();

protected:
    void OnCreate() override;
    void OnStart() override;
    void Step() override;

private:
    void Show(float seconds);
    void SetColor(const kv::Color& c);
};

}  // namespace kovalane
