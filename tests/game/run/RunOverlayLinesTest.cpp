// The run's lines on the F3 overlay: each part in the scene shows its state,
// and the nearest signal ahead on the train's own line is the one named.

#include <gtest/gtest.h>

#include <string>

#include "engine/render/internal/DebugOverlay.h"
#include "engine/render/internal/Renderer.h"
#include "engine/scene/Transform.h"
#include "game/core/GameManager.h"
#include "game/core/GlobalVariables.h"
#include "game/run/RunOverlayLines.h"
#include "game/track/TrainSignalHandler.h"
#include "game/train/DriveFixture.h"

namespace kovalane::testing {
namespace {

// Makes a new overlay for each call, with fixed frame info and empty render stats, so two texts
// taken in one test differ only by what the test changed in between.
std::string OverlayText() {
    kv::DebugOverlay overlay;
    return overlay.Text(kv::OverlayFrameInfo{1, 0, "FreeMode-Unlimited"}, kv::RenderStats{});
}

// Looks for each part as a substring, so the order of the lines and the overlay's other text play
// no role.
void ExpectShown(const std::string& text, std::initializer_list<const char*> parts) {
    for (const char* part : parts)
        EXPECT_NE(text.find(part), std::string::npos) << part << " in\n" << text;
}

TrainSignalHandler* SignalAt(EngineHarness& h, const char* name, kv::Vec3 at,
                             e_TRAIN_SIGNAL aspect) {
    auto* s = Make<TrainSignalHandler>(h, name);
    s->transform().localPosition = at;
    s->mCurrentSignal = aspect;
    return s;
}

TEST(RunOverlayLines, ShowTheRunTheTrainTheJunctionTheSignalAheadAndTheScore) {
    EngineHarness h;
    GlobalVariables::SetRunState(eGAME_STATE::GamePlay, "test set-up");
    GlobalVariables::iCurrentLevel = 3;
    GamePlayManager* run = MakeRunController(h);
    run->InGameCoins = 120;
    run->mi_XPPoint = 7;
    run->mDirectionToChange = eDIRECTION_TO_CHANGE::Left;
    GameManager::totalCoins = 2500;
    FreeTrain train =
        MakeFreeTrain(h, 2, false, [](TrainMovementScript& t) { t.m_iSpeedLimiterValue = 60; });
    // The engine stands at z 0, facing +z (the free train's root is 50 m up).
    const kv::Vec3 engine = train.engine->transform().position();
    // The three red signals are decoys: one is nearest but 40 m behind, one is 90 m ahead but 14 m
    // to the side, one is on the line but 600 m away. Picking the plain nearest would report Red.
    SignalAt(h, "Behind", engine + kv::Vec3(0, 0, -40), e_TRAIN_SIGNAL::Red);
    SignalAt(h, "OtherLine", engine + kv::Vec3(14, 0, 90), e_TRAIN_SIGNAL::Red);
    SignalAt(h, "Far", engine + kv::Vec3(0, 4, 600), e_TRAIN_SIGNAL::Red);
    // The small offsets keep the signal on the line and hardly change the distance: even the
    // straight line is 250.04 m, which still reads 250.
    TrainSignalHandler* next =
        SignalAt(h, "Next", engine + kv::Vec3(2, 4, 250), e_TRAIN_SIGNAL::Green);
    // The frame has to come before the speed is set, because a step measures the speed itself and
    // would replace the 42.
    h.Frames(1);
    train.train->m_fTrainSpeed = 42;  // as the last step measured it

    ExpectShown(OverlayText(),
                {"run: state GamePlay  level 3", "speed: 42.0  limit 60", "junction: Left",
                 "signal: Green in 250 m", "coins: run 120  balance 2500  xp 7"});

    // No frame runs before the next text, so the overlay has to read the aspect and the run state
    // at the moment it is asked.
    next->mCurrentSignal = e_TRAIN_SIGNAL::Red;
    GlobalVariables::SetRunState(eGAME_STATE::Crash, "test set-up");
    ExpectShown(OverlayText(), {"run: state Crash", "signal: Red in 250 m"});
    EXPECT_EQ(OverlayText().find("patterns:"), std::string::npos) << "no chain in this scene";
}

TEST(RunOverlayLines, AScreenWithoutARunShowsTheRunStateAlone) {
    EngineHarness h;
    GlobalVariables::SetRunState(eGAME_STATE::InitialDelay, "test set-up");
    // Filling the lines directly leaves out the overlay's own, so the count of one covers the
    // run's part alone.
    kv::OverlayLines lines;
    AddRunOverlayLines(lines);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].first, "run");
    // rfind from position 0 can only match at the start, so this is a starts-with check and more
    // text may follow the state.
    EXPECT_EQ(lines[0].second.rfind("state InitialDelay", 0), 0u) << lines[0].second;
}

}  // namespace
}  // namespace kovalane::testing
