// The countdown of the heads-up display.
//
// What it is for: the career level's and the race's time limit (running out
// fails the run once) and the endless mode's time to the next station
// (running out only starts a long count again: the run goes on).
// The one decision to know: it counts only while isTimmerUpdate is set and
// the run is in GamePlay, so the fly-by, station stops, pauses and hints do
// not eat the player's time.
// What it never does: decide a run's verdict itself; it calls the run
// controller's failure.

#include "game/run/GameTimerHandler.h"

#include <cmath>
#include <cstdio>

#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/LazyInstance.h"
#include "engine/scene/Reflection.h"
#include "engine/time/Time.h"
#include "engine/ui/Text.h"
#include "game/assembly/levelManager.h"
#include "game/core/GlobalVariables.h"
#include "game/run/GamePlayManager.h"

namespace kovalane {

namespace {
kv::LazyInstance<GameTimerHandler> sInstance;

std::string MinutesSeconds(int min, int sec) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%02d:%02d", min, sec);
    return buf;
}
}  // namespace

GameTimerHandler* GameTimerHandler::Instance() {
    return sInstance.Get();
}
void GameTimerHandler::SetInstance(GameTimerHandler* timer) {
    sInstance.Set(timer);
}

void GameTimerHandler::OnCreate() {
    if (kv::Text* text = GetComponent<kv::Text>()) text->text = MinutesSeconds(min, sec);
}

// After every object's creation, so the career builder has set the mode.
void GameTimerHandler::OnStart() {
    if (kv::Text* caption = label.get()) caption->text = LabelText();
}

// What the countdown is for, over it: the same clock means three things.
std::string GameTimerHandler::LabelText() {
    if (GlobalVariables::isMultiPlayerMode) return "RACE TIME LEFT";
    if (levelManager::LevelMode) return "TIME LEFT";
    return "NEXT STATION BONUS";
}

void GameTimerHandler::Show(float seconds) {
    // Rounded up, so the last fraction of a second still shows 00:01; a frame
    // that overshoots past zero shows 00:00, never a negative time.
    int whole = static_cast<int>(std::ceil(seconds));
    if (whole < 0) whole = 0;
    min = whole / 60;
    sec = whole % 60;
    if (kv::Text* text = GetComponent<kv::Text>()) text->text = MinutesSeconds(min, sec);
}

void GameTimerHandler::SetColor(const kv::Color& c) {
    if (kv::Text* text = GetComponent<kv::Text>()) text->color = c;
}

void GameTimerHandler::UpdateTime(int timeToChange) {
    mf_LevelCompleteTimer = static_cast<float>(timeToChange);
    Show(mf_LevelCompleteTimer);
}

void GameTimerHandler::makefail() {
    kv::Log::Info("make fail....");
    if (GamePlayManager* gm = GamePlayManager::Instance()) gm->OnLevelFailed();
}

void GameTimerHandler::Step() {
    if (!isTimmerUpdate || GlobalVariables::mGameState != eGAME_STATE::GamePlay) return;
    const float dt = static_cast<float>(kv::Time::deltaTime());
    mf_LevelCompleteTimer -= dt;
    bool alertStep = true;
    if (mf_LevelCompleteTimer < 0) {
        const bool timed = GlobalVariables::isMultiPlayerMode || levelManager::LevelMode;
        if (timed) {
            if (GamePlayManager* gm = GamePlayManager::Instance()) gm->mb_isTimeUp = true;
            makefail();
            isTimmerUpdate = false;
        } else {
            // The endless mode's station timer only starts over, very long;
            // the player is told, or the jump to 26:40 looks like a fault.
            mf_LevelCompleteTimer = 1600;
            alertStep = false;
            if (GamePlayManager* gm = GamePlayManager::Instance())
                gm->SetWarningText(kEndlessRunOutNotice, kv::Color{1, 0.62f, 0.15f, 1}, 0);
        }
    }
    if (alertStep) {
        if (mf_LevelCompleteTimer <= 5) {
            if (!isColorChange) isColorChange = true;
            _fColorChnageTimeCu += dt;
            if (_fColorChnageTimeCu >= _fColorChnageTime) {
                SetColor(colorVal == 0 ? AlertColor : BaseColor);
                colorVal = colorVal == 0 ? 1 : 0;
                _fColorChnageTimeCu = 0;
            }
        } else if (isColorChange) {
            isColorChange = false;
            SetColor(BaseColor);
        }
    }
    Show(mf_LevelCompleteTimer);
}

KV_REGISTER_COMPONENT(GameTimerHandler) {
    t.Field("mf_LevelCompleteTimer", &GameTimerHandler::mf_LevelCompleteTimer);
    t.Field("isTimmerUpdate", &GameTimerHandler::isTimmerUpdate);
    t.Field("isColorChange", &GameTimerHandler::isColorChange);
    t.Field("colorVal", &GameTimerHandler::colorVal);
    t.Field("_fColorChnageTime", &GameTimerHandler::_fColorChnageTime);
    t.Field("_fColorChnageTimeCu", &GameTimerHandler::_fColorChnageTimeCu);
    t.Field("BaseColor", &GameTimerHandler::BaseColor);
    t.Field("AlertColor", &GameTimerHandler::AlertColor);
    t.Field("min", &GameTimerHandler::min);
    t.Field("sec", &GameTimerHandler::sec);
    t.Field("label", &GameTimerHandler::label);
    t.Method("UpdateTime", &GameTimerHandler::UpdateTime);
    t.Method("makefail", &GameTimerHandler::makefail);
    t.OnReset([] { sInstance.Set(nullptr); });
}

}  // namespace kovalane
