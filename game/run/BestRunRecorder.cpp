// Kept apart from the run controller on purpose: it only reads what the run
// already shows, and the run never waits for it.

#include "game/run/BestRunRecorder.h"

#include <cmath>

#include "engine/scene/Reflection.h"
#include "engine/scene/Scenes.h"
#include "engine/time/Time.h"
#include "game/assembly/levelManager.h"
#include "game/core/GlobalVariables.h"
#include "game/frontend/BestRuns.h"
#include "game/run/GamePlayManager.h"

namespace kovalane {

// The order decides: the tutorial comes first and returns an empty name, which Step takes as not
// to be recorded, and a multiplayer run counts as Race even when LevelMode is set.
std::string BestRunRecorder::ModeOfRun() {
    if (kv::Scenes::ActiveName() == "TutorialMode") return "";
    if (GlobalVariables::isMultiPlayerMode) return "Race";
    if (levelManager::LevelMode) return "Career";
    return "Endless";
}

void BestRunRecorder::Step() {
    const eGAME_STATE state = GlobalVariables::mGameState;
    if (state == eGAME_STATE::GamePlay) drivenSeconds += static_cast<float>(kv::Time::deltaTime());
    if (recorded || (state != eGAME_STATE::LevelComplete && state != eGAME_STATE::LevelFailed))
        return;
    // Set before the checks below, so the first verdict settles the matter even when nothing is
    // offered, and later frames stop at the test above.
    recorded = true;
    const std::string mode = ModeOfRun();
    const GamePlayManager* gm = GamePlayManager::Instance();
    if (mode.empty() || !gm) return;
    BestRun run;
    // Kilometres become whole metres by rounding, so 1.2346 gives 1235, while seconds are cut
    // down, so 75.9 gives 75.
    run.metres = static_cast<int>(std::lround(gm->InGameDistance * 1000.f));
    run.seconds = static_cast<int>(drivenSeconds);
    // A failed career run is still offered, but with 0 stars.
    run.stars = mode == "Career" && state == eGAME_STATE::LevelComplete ? gm->unlockedStars : 0;
    bestruns::Offer(mode, run);
}

KV_REGISTER_COMPONENT(BestRunRecorder) {
    t.Field("drivenSeconds", &BestRunRecorder::drivenSeconds);
    t.Field("recorded", &BestRunRecorder::recorded);
}

}  // namespace kovalane
