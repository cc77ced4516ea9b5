// The run controller: experience, stars and the end of a run.
//
// What it is for: the career's experience and stars while driving, what
// follows a station stop (the next stretch, or the level complete), the end
// of a career level, a race won and a run failed, and the counters the
// result pop-ups run up.
// The one decision to know: a result is stored the moment it is decided
// (stars, unlocked levels, coins, distance), before its pop-up shows, so a
// player who quits on the pop-up keeps it.
// What it never does: decide when a run ends; the track, the timer, the
// race and the commands report that, and this file scores it.

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdio>
#include <string>

#include "engine/core/Log.h"
#include "engine/physics/BoxCollider.h"
#include "engine/prefs/Prefs.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneScheduling.h"
#include "engine/time/Time.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/assembly/PatternManager.h"
#include "game/assembly/PatternScript.h"
#include "game/assembly/levelManager.h"
#include "game/core/CoinLedger.h"
#include "game/core/Coins.h"
#include "game/core/GameManager.h"
#include "game/core/GlobalVariables.h"
#include "game/core/PreferenceKeys.h"
#include "game/levels/levelselectionNew.h"
#include "game/rewards/SoundController.h"
#include "game/run/ButtonAnims.h"
#include "game/run/GamePlayManager.h"
#include "game/run/GameTimerHandler.h"
#include "game/run/LevelData.h"
#include "game/run/RunEnding.h"
#include "game/run/internal/RunSupport.h"
#include "game/train/TrainMovementScript.h"

namespace kovalane {

using namespace run;

namespace {

// Counters hand floats over; the readouts show whole numbers, and a total
// near the top of the int range must not wrap into a debt.
int WholeNumber(float v) {
    if (!(v > -2147483520.f)) return v != v ? 0 : INT_MIN;
    if (v >= 2147483520.f) return INT_MAX;
    return static_cast<int>(std::lround(v));
}

int RacePrize() {
    const GameManager* profile = GameManager::Instance();
    const int tier = GameManager::pathIndex;
    if (!profile || tier < 0 || tier >= static_cast<int>(profile->Prize.size())) return 0;
    return profile->Prize[static_cast<std::size_t>(tier)];
}

}  // namespace

// ---- experience and stars ----

void GamePlayManager::OnUpdatedXPValues() {
    mf_TimerToCalculateXP += static_cast<float>(kv::Time::deltaTime());
    if (mf_TimerToCalculateXP < mf_TimerTargetToCalculateXP) return;
    const TrainMovementScript* train = _trainMovementScript.get();
    if (!train) return;
    const float speed = train->m_fTrainSpeed;
    // Only a train moving within its limit earns; the first legal frame pays.
    if (speed > 10 && speed <= static_cast<float>(train->m_iSpeedLimiterValue)) {
        mf_TimerToCalculateXP = 0;
        mi_XPPoint = SaturatingAdd(mi_XPPoint, 5);
        calculateStarsCountInUpdate();
    }
}

void GamePlayManager::calculateStarsCountInUpdate() {
    if (kv::Text* xp = _XPText.get()) xp->text = std::to_string(mi_XPPoint);
    // Three stars, once reached, stay for the rest of the run.
    if (previousStarsCount > 2) return;
    const int stars = mi_XPPoint >= requiredXP3   ? 3
                      : mi_XPPoint >= requiredXP2 ? 2
                      : mi_XPPoint >= requiredXP1 ? 1
                                                  : 0;
    previousStarsCount = stars;
    if (stars == unlockedStars) return;
    unlockedStars = stars;
    kv::Log::Info("Enable Stars");
    SetActive(_star1, stars >= 1);
    SetActive(_star2, stars >= 2);
    SetActive(_star3, stars >= 3);
}

// ---- after a station stop ----

void GamePlayManager::CheckForLevelComplete() {
    kv::Log::Info("CheckPoint");
    const levelManager* builder = levelManager::mee();
    if (IsCareer() && levelManager::stationsreached >= (builder ? builder->NumofStations : 0)) {
        GlobalVariables::SetRunState(eGAME_STATE::LevelComplete, "last station of the level");
        Levels_LevelCompleted();
        return;
    }
    TrainMovementScript* train = _trainMovementScript.get();
    if (!train) train = TrainMovementScript::Instance();
    if (train) train->CloseDoor();

    // This station is done with: its volume, its stop marker and its barrier go.
    if (PatternScript* pattern = StoppedStationPattern()) {
        const PatternStationInfo& station = pattern->_stationInfo;
        if (kv::BoxCollider* volume = station._StationTrigger.get()) volume->setEnabled(false);
        SetActive(station._StationStopPoint, false);
        SetActive(station._StationRoadBlocker, false);
    }
    SetCameraBasedOnTag(cameraOldTag);

    // The endless mode times each stretch to the next station; the tutorial
    // never runs a timer.
    if (IsEndless() && GlobalVariables::iCurrentLevel != 1)
        if (GameTimerHandler* timer = GameTimerHandler::Instance()) {
            const LevelData* data = _scrLevelData.get();
            const int next = NextPatternId();
            if (data && next >= 0 && next < static_cast<int>(data->mf_TimeInSec.size()))
                timer->UpdateTime(data->mf_TimeInSec[static_cast<std::size_t>(next)]);
            timer->isTimmerUpdate = true;
        }
    GlobalVariables::SetRunState(eGAME_STATE::GamePlay, "station left");
    kv::Log::Info("GoAgain....");
    Invoke("GoAgain", 1);
}

PatternScript* GamePlayManager::StoppedStationPattern() const {
    const levelManager* builder = IsCareer() ? levelManager::mee() : nullptr;
    const PatternManager* chain = PatternManager::Instance();
    // Where the train really stands decides. The builder's last-but-one
    // stretch is only right when a pattern's chaining trigger comes before
    // its station, and the chain's current pattern only while no next one
    // has been laid; a stop volume belongs to exactly one pattern whatever
    // the order of its volumes.
    if (const kv::BoxCollider* volume = stationStopVolume_.get()) {
        const auto owns = [volume](const PatternScript* p) {
            return p && p->_stationInfo._StationTrigger.get() == volume;
        };
        if (builder)
            for (const kv::Ref<PatternScript>& p : builder->LevelsData)
                if (owns(p.get())) return p.get();
        if (chain)
            for (const kv::Ref<PatternScript>& p : chain->Patterns)
                if (owns(p.get())) return p.get();
        if (PatternScript* around = volume->gameObject().GetComponentInParent<PatternScript>())
            return around;
    }
    // No volume known (a stop reported without one): the pattern the run was told about.
    if (builder) {
        const int id = builder->preId;
        if (PatternScript* p = builder->PatternAt(id)) return p;
        return chain ? chain->PatternAt(id) : nullptr;
    }
    return chain ? chain->PatternAt(chain->currentPatternId) : nullptr;
}

void GamePlayManager::GoAgain() {
    SetWarningText("Go Ahead for Next Station", kWhite, 3);
    kv::Log::Info("GoAgain");
}

// ---- the end of a career level ----

void GamePlayManager::Levels_LevelCompleted() {
    kv::Log::Info("On levelcomplete");
    GlobalVariables::SetRunState(eGAME_STATE::LevelComplete, "career level complete");
    calculateStarsAndCoins_levels();
    // The unlocked level count only grows, and never past the last level.
    GlobalVariables::iNextLevelToUnlock =
        std::min(levelselectionNew::OpenLevelNUm + 2, GlobalVariables::iTotalLevels);
    if (GlobalVariables::iNextLevelToUnlock >= kv::Prefs::GetInt(PrefKeys::TotalLevelsToUnlock))
        kv::Prefs::SetInt(PrefKeys::TotalLevelsToUnlock, GlobalVariables::iNextLevelToUnlock);
    EnabledLevelCompletePopUp();
}

void GamePlayManager::calculateStarsAndCoins_levels() {
    GlobalVariables::iCurrentLevel = levelselectionNew::OpenLevelNUm + 1;
    kv::Log::Info("current level " + std::to_string(GlobalVariables::iCurrentLevel));
    const std::string key = StarsKeyForLevel(GlobalVariables::iCurrentLevel);
    const int stored = kv::Prefs::GetInt(key);
    // The best result is kept: a poorer replay never lowers the stars.
    if (stored < unlockedStars) kv::Prefs::SetInt(key, unlockedStars);
    kv::Log::Info("Previous stars :" + std::to_string(stored) +
                  "    current stars : " + std::to_string(unlockedStars));
    const LevelData* data = _scrLevelData.get();
    coinsColledted = !data                ? 0
                     : unlockedStars >= 3 ? data->mi_CoinReward3
                     : unlockedStars == 2 ? data->mi_CoinReward2
                     : unlockedStars == 1 ? data->mi_CoinReward1
                                          : 0;
    // Stored before the pop-up shows, so nothing after this can lose them.
    CoinLedger::Add(coinsColledted, "career level reward");
    Invoke("SetXPandStarsCount", 0.5);
}

void GamePlayManager::SetXPandStarsCount() {
    ShowText(_LC_XP, std::to_string(mi_XPPoint));
    ShowText(_LC_Distance, KilometresText(InGameDistance));
    ShowText(_LC_Rewards, std::to_string(coinsColledted));
    // The reward is already in the balance; the row shows what the player now has.
    ShowText(_LC_TotalCoins, std::to_string(CoinLedger::Balance()));
    const kv::Ref<kv::GameObject>* stars[] = {&_LC_S1, &_LC_S2, &_LC_S3};
    for (int i = 0; i < 3; ++i) {
        kv::GameObject* star = stars[i]->get();
        if (!star) continue;
        if (kv::Image* image = star->GetComponent<kv::Image>())
            image->setEnabled(unlockedStars > i);
        kv::TweenSettings pop;
        pop.duration = 0.1;
        pop.ease = kv::Ease::Spring;
        kv::Tween::ScaleFrom(star, kv::Vec3(1.5f, 1.5f, 0.5f), pop);
    }
}

// ---- a race won ----

void GamePlayManager::OnLevelCompleted() {
    kv::Log::Info(std::string("######### LEVEL COMPLETE ############## ") +
                  NameOf(GlobalVariables::mGameState));
    // A race is decided once: a verdict that arrives after the run has ended
    // (the loser running a signal, a second finish) must not pay again.
    if (GlobalVariables::mGameState != eGAME_STATE::GamePlay) return;
    if (SoundController* sound = SoundController::Instance()) sound->PlayLevelComplete();
    calculateStarsAndCoinsGained();
    GlobalVariables::SetRunState(eGAME_STATE::LevelComplete, "race won");
    mb_isLevelWin = true;
    CoinLedger::Add(RacePrize(), "race prize");
    EnabledLevelCompletePopUp();
}

void GamePlayManager::calculateStarsAndCoinsGained() {
    RequestToCounter(_LC_TotalCoins.get(), 0, static_cast<float>(GameManager::totalCoins), 0.5f, 1,
                     "OnUpdateTotalCoinLC");
    ShowText(_LC_Rewards, std::to_string(RacePrize()));
}

void GamePlayManager::EnabledLevelCompletePopUp() {
    kv::Log::Info("EnabledLevelCompletePopUp");
    GlobalVariables::SetRunState(eGAME_STATE::LevelComplete, "result pop-up");
    _ExitState = static_cast<int>(eGAME_STATE::LevelComplete);
    // The title names the level, or how the race was won.
    const RunEndingText won =
        IsRace() ? DescribeRunEnd(RunEndReason::RaceWon, 0, raceVerdict)
                 : DescribeRunEnd(RunEndReason::LevelComplete,
                                  IsCareer() ? levelselectionNew::OpenLevelNUm + 1 : 0);
    ShowText(_LC_Heading, won.title);
    ShowText(_LC_Reason, won.line);
    ShowPanel(*this, _LevelComplete);
    if (IsRace()) SetInviisbleLayer(_MapUI.get());
    SetInviisbleLayer(_GamePlayUI.get());
    if (ButtonAnims* failed = _LevelFailed.get()) failed->gameObject().SetActive(false);
    Invoke("CheckForRateOrSharePopUp", 4);
}

// ---- a run failed ----

void GamePlayManager::OnLevelFailed() {
    kv::Log::Info("######### LEVEL FAIL ##############");
    const eGAME_STATE state = GlobalVariables::mGameState;
    // "Exit" on the exit pop-up during play has already marked the run lost
    // (LevelFailed) before it calls here; it still needs its failure pop-up,
    // or the player would be left with neither a pop-up nor controls.
    const bool leftDuringPlay =
        InPlayArea && !mb_isLevelWin &&
        (state == eGAME_STATE::LevelFailed || state == eGAME_STATE::GamePlay);
    if (!leftDuringPlay) {
        if (state != eGAME_STATE::GamePlay) return;
        if (mb_isTimeUp)
            if (kv::GameObject* timesUp = Find("TimesUpText")) {
                timesUp->SetActive(true);
                if (kv::Text* t = timesUp->GetComponent<kv::Text>()) t->setEnabled(true);
            }
        if (!IsRace() && !levelCrashed && !mb_isTimeUp) {
            OnLevelCrashed();
            return;
        }
    }
    // What the failure pop-up will say ended the run.
    {
        std::string verdict = raceVerdict;
        if (IsRace() && leftDuringPlay) verdict = kVerdictLeft;
        if (IsRace() && mb_isTimeUp && verdict.empty()) verdict = kVerdictTime;
        const RunEndReason why = IsRace()         ? RunEndReason::RaceLost
                                 : leftDuringPlay ? RunEndReason::LeftTheRun
                                 : mb_isTimeUp    ? RunEndReason::TimeOut
                                                  : RunEndReason::Crash;
        const RunEndingText ending =
            DescribeRunEnd(why, IsCareer() ? levelselectionNew::OpenLevelNUm + 1 : 0, verdict);
        failTitle_ = ending.title;
        failLine_ = ending.line;
    }
    // Final: the crash dialog, if it was up, has nothing left to count.
    CancelInvoke("StartCountDown");
    fillamount = 100;
    ClosePanel(*this, _LevelCrashed);
    SetCameraBasedOnTag(10);
    if (SoundController* sound = SoundController::Instance()) sound->PlayLevelFailed();
    GlobalVariables::SetRunState(eGAME_STATE::LevelFailed, "run lost");
    mb_isLevelWin = false;
    mb_IsBreak = true;
    Invoke("EnableLevelFailedPopUp", 0.5);
}

void GamePlayManager::EnableLevelFailedPopUp() {
    if (GlobalVariables::mGameState != eGAME_STATE::LevelFailed) return;
    const bool race = IsRace();
    if (!race)
        if (GameManager* profile = GameManager::Instance()) {
            // Whole kilometres, a half to the even neighbour.
            const int km = static_cast<int>(std::nearbyint(InGameDistance));
            profile->distance = SaturatingAdd(profile->distance, km);
            kv::Prefs::SetInt(PrefKeys::distance, profile->distance);
        }
    if (!race) {
        RequestToCounter(_LF_Coins.get(), 0, static_cast<float>(InGameCoins), 1, 0,
                         "OnUpdateInGame");
        RequestToCounter(_LF_Distance.get(), 0, InGameDistance, 1, 0.5f, "OnUpdateDistance");
        ShowText(_LF_Title, mb_isTimeUp ? "Time Out!" : "");
    }
    if (!failTitle_.empty()) ShowText(_LF_Heading, failTitle_);
    // After a time-out the row under the title is the "Time Out!" line.
    ShowText(_LF_Reason, !race && mb_isTimeUp ? "" : failLine_);
    RequestToCounter(_LF_TotalCoins.get(), 0, static_cast<float>(GameManager::totalCoins), 1, 1,
                     "OnUpdateTotalCoin");
    InPlayArea = false;
    ShowPanel(*this, _LevelFailed);
    SetInviisbleLayer(_GamePlayUI.get());
    if (race) SetInviisbleLayer(_MapUI.get());
    GlobalVariables::SetRunState(eGAME_STATE::LevelFailed, "failure pop-up");
    _ExitState = static_cast<int>(eGAME_STATE::LevelFailed);
    if (!IsCareer()) Invoke("CheckForRateOrSharePopUp", 4);
}

// ---- counters ----

void GamePlayManager::OnUpdateTotalCoin(float value) {
    ShowText(_LF_TotalCoins, std::to_string(WholeNumber(value)));
}
void GamePlayManager::OnUpdateTotalCoinLC(float value) {
    ShowText(_LC_TotalCoins, std::to_string(WholeNumber(value)));
}
void GamePlayManager::OnUpdateInGame(float value) {
    ShowText(_LF_Coins, std::to_string(WholeNumber(value)));
}
void GamePlayManager::OnUpdateDistance(float value) {
    char buf[48];
    std::snprintf(buf, sizeof buf, "%.2f Km", static_cast<double>(value));
    ShowText(_LF_Distance, buf);
}

}  // namespace kovalane
