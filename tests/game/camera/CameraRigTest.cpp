/*
 * Drives the camera rig through a whole run in a small scene and checks where it stands, what it
 * follows and when the game state changes. The rig first steps through the viewpoints, then hands
 * over to the free hand view and sets the state to GamePlay; later views are chosen by writing the
 * global camera mode and asking the rig to pick its target again. Touches are injected into the
 * engine's input and show their effect on a later frame. The camera mode and game state are
 * globals, so the order in which a test sets them and calls the rig matters.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/input/InputState.h"
#include "engine/prefs/Prefs.h"
#include "engine/render/Camera.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Image.h"
#include "game/camera/CameraSmoothFollowWithRotation.h"
#include "game/core/GameManager.h"
#include "game/core/PreferenceKeys.h"
#include "game/train/DriveFixture.h"

namespace kovalane::testing {
namespace {

bool Near(const kv::Vec3& a, const kv::Vec3& b) {
    return glm::length(a - b) < 1e-3f;
}

// A gameplay scene's camera: fly-by viewpoints, a train with its anchors and
// a door leaf, and the rig waiting (disabled) for the spawner.
class CameraRig : public ::testing::Test {
protected:
    // Viewpoint n stands at x = 100 n, so the camera's position alone tells which one is showing.
    // The rig is enabled last, when the train and its anchors exist, and the times in the tests
    // count from that moment.
    void SetUpScene(int viewpoints) {
        gm = MakeRunController(h);
        for (int n = 1; n <= viewpoints; ++n) {
            kv::GameObject* pos = h.Make("Pos" + std::to_string(n));
            pos->transform().setPosition(kv::Vec3(100.f * n, 10, 0));
        }
        door = h.Make("DoorLF");
        train = MakeFreeTrain(h, 0, false, [&](TrainMovementScript& t) {
            // The order of these names fixes the indices used throughout: 0 is the seat, 1 the
            // orbit centre, 2 the bridge, 3 the whole train, 4 and 5 the left and right station
            // views.
            for (const char* anchor :
                 {"Seat", "Orbit", "Bridge", "Whole", "StationL", "StationR"}) {
                kv::GameObject* a = h.Make(anchor, &t.gameObject());
                t.cameraPositions.emplace_back(&a->transform());
            }
            t.cameraPositions[1]->localPosition = kv::Vec3(0, 2, 0);
            Doors d;
            d._DoorLF = door;
            t._CompartmentDoors.push_back(d);
            // The leaf slides by this amount towards negative x, hence the -0.25 expected while
            // the doors are open.
            t._fDoorOpenXVal = 0.25f;
        });
        cameraObject = h.Make("Main Camera");
        camera = cameraObject->AddComponent<kv::Camera>();
        rig = cameraObject->AddComponent<CameraSmoothFollowWithRotation>();
        // Kept off during the frame below, because the rig has no anchors to work with until the
        // list is copied over.
        rig->setEnabled(false);
        h.Frames(1);
        // What the spawner does.
        rig->cameraPositions = train.train->cameraPositions;
        rig->setEnabled(true);
    }
    kv::Vec3 CameraAt() const { return cameraObject->transform().position(); }
    void Touch(kv::TouchPhase phase, kv::Vec2 at) { h.engine().input().InjectTouch(0, phase, at); }

    EngineHarness h;
    GamePlayManager* gm = nullptr;
    FreeTrain train;
    kv::GameObject* door = nullptr;
    kv::GameObject* cameraObject = nullptr;
    kv::Camera* camera = nullptr;
    CameraSmoothFollowWithRotation* rig = nullptr;
};

TEST_F(CameraRig, TheFlyByVisitsEachViewpointAndThenHandsOver) {
    SetUpScene(3);
    // The three viewpoints last 1, 1 and 1.5 seconds, so the changes fall at 1.0, 2.0 and 3.5. The
    // samples at 0.5, 1.5, 2.6, 3.3 and 3.7 keep clear of those moments, so a frame more or less
    // does not matter.
    h.Seconds(0.5);
    EXPECT_EQ(GlobalVariables::mGameState, eGAME_STATE::InitialDelay);
    EXPECT_TRUE(Near(CameraAt(), kv::Vec3(100, 10, 0)));
    EXPECT_EQ(camera->layerCullDistances[8], 200.f);
    EXPECT_EQ(camera->layerCullDistances[12], 0.f);
    h.Seconds(1.0);  // 1.5 s
    EXPECT_TRUE(Near(CameraAt(), kv::Vec3(200, 10, 0)));
    EXPECT_NEAR(door->transform().localPosition.x, -0.25f, 1e-4);  // open at the platform
    h.Seconds(1.1);  // 2.6 s: the last viewpoint lingers 1.5 s and the doors have closed
    EXPECT_TRUE(Near(CameraAt(), kv::Vec3(300, 10, 0)));
    EXPECT_NEAR(door->transform().localPosition.x, 0.f, 1e-4);
    h.Seconds(0.7);  // 3.3 s
    EXPECT_EQ(GlobalVariables::mGameState, eGAME_STATE::InitialDelay);
    h.Seconds(0.4);  // 3.7 s
    EXPECT_EQ(GlobalVariables::mGameState, eGAME_STATE::GamePlay);
    EXPECT_EQ(GlobalVariables::mCameraMode, e_CAMERA_MODE::FreeHandView);
    // The handover takes anchor 1 as the target and keeps anchor 0 for the driver's view.
    EXPECT_EQ(rig->target.get(), train.train->cameraPositions[1].get());
    EXPECT_EQ(rig->_tDriverView.get(), train.train->cameraPositions[0].get());
}

TEST_F(CameraRig, ASingleViewpointHandsOverAfterOnePeriodWithTheDoorsStillOpen) {
    SetUpScene(1);
    // A lone viewpoint gets the plain period of 1 second and not the longer stay of a last one, so
    // 1.1 seconds are enough. The doors, which close later in the longer fly-by, have had no time
    // to do so.
    h.Seconds(1.1);
    EXPECT_EQ(GlobalVariables::mGameState, eGAME_STATE::GamePlay);
    EXPECT_NEAR(door->transform().localPosition.x, -0.25f, 1e-4);
}

TEST_F(CameraRig, TheFreeHandViewFollowsBehindAndAboveTheOrbitCentre) {
    SetUpScene(1);
    h.Seconds(1.1);
    // Leaves the damped follow time to settle; right after the handover the camera is still on its
    // way from the viewpoint.
    h.Seconds(5);
    const kv::Vec3 centre = train.train->cameraPositions[1]->position();
    const kv::Vec3 at = CameraAt();
    EXPECT_NEAR(at.y, centre.y + 3.5f, 0.05f);
    // The 10 units are measured on the ground plane. With the height of 3.5 the straight distance
    // is about 10.6.
    EXPECT_NEAR(glm::length(kv::Vec2(at.x - centre.x, at.z - centre.z)), 10.f, 0.05f);
    // Looking at the centre.
    const kv::Vec3 look = cameraObject->transform().forward();
    // A cosine above 0.999 allows an error of roughly 2.5 degrees.
    EXPECT_GT(glm::dot(look, glm::normalize(centre - at)), 0.999f);
}

TEST_F(CameraRig, TheRaceFlyByCountsDownAndHidesTheDigitsASecondAfterTheStart) {
    // Set before the scene is built, so the rig is already in race mode when it is enabled.
    GlobalVariables::isMultiPlayerMode = true;
    kv::GameObject* digitObject = h.Make("Count");
    auto* digit = digitObject->AddComponent<kv::Image>();
    SetUpScene(3);
    // No frame has run since the rig was enabled, so the image and the faces are in place before
    // the fly-by's first step.
    rig->count = digit;
    // The red value marks the face: 0 for index 0, 0.5 for index 1 and 1 for index 2. Reading the
    // image's colour then tells which digit is shown.
    for (float shade : {0.f, 0.5f, 1.f})
        rig->textureCountDown.push_back(SpriteFace{kv::UiShape::Circle, kv::Color(shade, 0, 0, 1)});
    struct Moment {
        double at;
        float digitShade;  // digits shown from index 2 down to 0
        eGAME_STATE state;
    } moments[] = {{0.7, 1.f, eGAME_STATE::InitialDelay},
                   {2.2, 0.5f, eGAME_STATE::InitialDelay},
                   {3.7, 0.f, eGAME_STATE::InitialDelay},
                   {5.4, 0.f, eGAME_STATE::GamePlay}};  // 1.5 + 1.5 + 2.25 s
    // The table holds times from the start, while Seconds runs on from the present, so each step
    // drives only the difference, such as 2.2 - 0.7 = 1.5.
    double now = 0;
    for (const Moment& m : moments) {
        h.Seconds(m.at - now);
        now = m.at;
        EXPECT_EQ(digit->color.r, m.digitShade) << m.at;
        EXPECT_EQ(GlobalVariables::mGameState, m.state) << m.at;
    }
    EXPECT_TRUE(digit->enabled());
    EXPECT_TRUE(rig->isShowCountDown);
    // This reaches 6.5 seconds, just past 6.25, one second after the start at 5.25.
    h.Seconds(1.1);
    EXPECT_FALSE(rig->isShowCountDown);
    EXPECT_FALSE(digit->enabled());
}

// Starts each test after the handover of a single viewpoint, with the free hand view active and
// the state at GamePlay.
class FreeHand : public CameraRig {
protected:
    void SetUp() override {
        SetUpScene(1);
        h.Seconds(1.1);
    }
    // A one-finger drag from `from` by `by` pixels over a few frames.
    void Drag(kv::Vec2 from, kv::Vec2 by, int frames = 5) {
        // Each phase gets its own frame, so the rig sees the finger land, move and lift in turn.
        // The way is split evenly: 200 pixels over 5 frames are 40 a frame. The cast to float
        // keeps i / frames from being cut to zero.
        Touch(kv::TouchPhase::Began, from);
        h.Frames(1);
        for (int i = 1; i <= frames; ++i) {
            Touch(kv::TouchPhase::Moved, from + by * (float(i) / frames));
            h.Frames(1);
        }
        Touch(kv::TouchPhase::Ended, from + by);
        h.Frames(1);
    }
};

TEST_F(FreeHand, ADragSwingsTheCameraAndGlidesOnAfterTheFingerLifts) {
    const float before = rig->rotationOffSet.y;
    Drag({500, 400}, {200, 0});
    const float afterDrag = rig->rotationOffSet.y;
    // A drag to the right lowers the yaw, here by more than 5 degrees.
    EXPECT_LT(afterDrag, before - 5.f);
    h.Frames(5);
    EXPECT_LT(rig->rotationOffSet.y, afterDrag);  // still gliding
    h.Seconds(3);
    const float settled = rig->rotationOffSet.y;
    // Ten more frames after the 3 seconds must change nothing, which shows that the glide has
    // ended and not just slowed.
    h.Frames(10);
    EXPECT_NEAR(rig->rotationOffSet.y, settled, 1e-3);
}

TEST_F(FreeHand, ADragStartedOutsideTheSwipeWindowDoesNotMoveTheCamera) {
    const float before = rig->rotationOffSet.y;
    // The finger ends at x 400, well inside the window, so it is the point where it landed that
    // decides.
    Drag({100, 400}, {300, 0});  // x 100 lies left of the window (160 .. 867)
    EXPECT_FLOAT_EQ(rig->rotationOffSet.y, before);
    // A valid drag first, to give the glide a value that can be seen to shrink.
    Drag({500, 400}, {100, 0});
    const float offset = rig->xOffset;
    Drag({1000, 400}, {-300, 0});  // outside again: the glide goes on decaying
    EXPECT_LT(std::abs(rig->xOffset), std::abs(offset));
}

TEST_F(FreeHand, TheHeightStaysBetweenItsLimitsHoweverFarTheFingerGoes) {
    Drag({500, 300}, {0, 300}, 3);
    // Lets the glide run out before the check, so the limits must hold for the motion after the
    // finger lifts as well.
    h.Seconds(1);
    EXPECT_GE(rig->height, 3.5f);
    EXPECT_LE(rig->height, 10.f);
    // The opposite drag, 400 pixels, pushes the height against its upper limit, where it must stop
    // at exactly 10.
    Drag({500, 600}, {0, -400}, 3);
    h.Seconds(1);
    EXPECT_FLOAT_EQ(rig->height, 10.f);
}

TEST_F(FreeHand, InATunnelTouchesAreIgnoredAndTheGlideHolds) {
    Touch(kv::TouchPhase::Began, {500, 400});
    h.Frames(1);
    Touch(kv::TouchPhase::Moved, {600, 400});
    h.Frames(1);
    // The tunnel begins in the middle of a drag, when the glide already has a value. From here it
    // must neither grow with the finger's next 200 pixels nor decay.
    gm->isTrainOnTunnel = true;
    const float glide = rig->xOffset;
    const float offset = rig->rotationOffSet.y;
    Touch(kv::TouchPhase::Moved, {800, 400});
    h.Frames(3);
    EXPECT_FLOAT_EQ(rig->xOffset, glide);
    EXPECT_FLOAT_EQ(rig->rotationOffSet.y, offset);
}

TEST_F(FreeHand, TheDriversViewLooksAsideNoFurtherThanTwentyDegrees) {
    GlobalVariables::mCameraMode = e_CAMERA_MODE::DriverView;
    // The mode is written first because this call reads it to choose the anchor; writing the mode
    // alone does not show that the target has changed.
    rig->SetTargetForCameraToFollow();
    EXPECT_EQ(rig->target.get(), train.train->cameraPositions[0].get());
    Touch(kv::TouchPhase::Began, {300, 400});
    h.Frames(1);
    Touch(kv::TouchPhase::Moved, {600, 400});
    h.Frames(1);
    // 300 pixels to the right would turn the view further, so the value rests on the limit.
    EXPECT_FLOAT_EQ(rig->rotationOffSet.y, 20.f);
    EXPECT_FLOAT_EQ(rig->rotationOffSet.x, 30.f);
    Touch(kv::TouchPhase::Moved, {100, 400});  // outside the window: the look holds
    h.Frames(1);
    EXPECT_FLOAT_EQ(rig->rotationOffSet.y, 20.f);
    Touch(kv::TouchPhase::Ended, {100, 400});
    h.Frames(2);
    EXPECT_EQ(rig->rotationOffSet, kv::Vec3(0));  // springs back
}

TEST_F(FreeHand, ViewSettingsFollowTheMode) {
    // The rows run in order on the same rig. The second sets no distance or height of its own, so
    // its 10 and 5 are what the station view left behind; swapping the rows would change the
    // result.
    struct Case {
        e_CAMERA_MODE mode;
        std::size_t anchor;
        float distance, height;
    } cases[] = {
        {e_CAMERA_MODE::StationView, 4, 10, 5},
        {e_CAMERA_MODE::TrainFullView, 3, 10, 5},  // keeps distance and height
    };
    for (const Case& c : cases) {
        GlobalVariables::mCameraMode = c.mode;
        rig->SetTargetForCameraToFollow();
        EXPECT_EQ(rig->target.get(), train.train->cameraPositions[c.anchor].get()) << int(c.mode);
        EXPECT_EQ(rig->distance, c.distance) << int(c.mode);
        EXPECT_EQ(rig->height, c.height) << int(c.mode);
    }
    // The platform side picks between anchors 4 and 5 and has to be set before the target is
    // chosen again.
    gm->mb_IsStationLeftSide = false;
    GlobalVariables::mCameraMode = e_CAMERA_MODE::StationView;
    rig->SetTargetForCameraToFollow();
    EXPECT_EQ(rig->target.get(), train.train->cameraPositions[5].get());
    h.Frames(1);  // the station view takes the anchor's pose exactly
    EXPECT_TRUE(Near(CameraAt(), train.train->cameraPositions[5]->position()));
}

TEST_F(FreeHand, FixedCameraZonesAndTheWreckView) {
    // The mode travels as an integer, and no fixed viewpoint is given, so the rig falls back on
    // the train's own anchor for that mode.
    rig->SetCameraToStatic(nullptr, static_cast<int>(e_CAMERA_MODE::BridgeView_1));
    EXPECT_EQ(GlobalVariables::mCameraMode, e_CAMERA_MODE::BridgeView_1);
    EXPECT_EQ(rig->target.get(), train.train->cameraPositions[2].get());
    EXPECT_EQ(rig->rotationDamping, 5.f);
    EXPECT_EQ(rig->heightDamping, 3.f);
    h.Frames(1);  // the bridge view stands on the anchor
    EXPECT_TRUE(Near(CameraAt(), train.train->cameraPositions[2]->position()));

    rig->SetCameraToStatic(nullptr, static_cast<int>(e_CAMERA_MODE::DriverView));
    EXPECT_EQ(rig->target.get(), train.train->cameraPositions[0].get());
    // No frame runs before this check: the call itself puts the camera on the seat, without a
    // damped approach.
    EXPECT_TRUE(Near(CameraAt(), train.train->cameraPositions[0]->position()));
}

// The crash, failure and time-out views: whatever the scene's own viewpoint
// says (here far off, where the run began), the camera looks at the engine
// from off to the side, its horizon level, even while the wreck tumbles.
TEST_F(FreeHand, TheWreckViewFramesTheEngineWithALevelHorizon) {
    kv::GameObject* start = h.Make("LevelFailedCameraView");
    start->transform().setPosition(kv::Vec3(400, 20, -300));
    kv::Transform& engine = train.train->transform();
    // The engine is moved before the view is chosen, so the framing has to start from its place at
    // that moment.
    engine.setPosition(kv::Vec3(30, 0, 900));
    engine.setRotation(kv::QuatFromEuler(kv::Vec3(0, 35, 0)));
    GlobalVariables::mCameraMode = e_CAMERA_MODE::CrashView;
    rig->SetTargetForCameraToFollow();
    // Read after the switch, so the orbit is measured from the yaw the view starts with.
    const float yaw = rig->rotationOffSet.y;
    for (int frame = 0; frame < 90; ++frame) {
        // For 30 frames the engine stands still, then it lies rolled by 95 degrees and slides for
        // 60 frames, 3 units across and 6 along. A camera tied to the engine's own axes would tilt
        // with it.
        if (frame == 30)  // thrown over: the engine rolls and slides on
            engine.setRotation(kv::QuatFromEuler(kv::Vec3(20, 80, 95)));
        if (frame >= 30) engine.setPosition(engine.position() + kv::Vec3(0.05f, 0, 0.1f));
        h.Frames(1);
        const kv::Transform& cam = cameraObject->transform();
        const kv::Vec3 forward = glm::normalize(cam.forward());
        // Positive when the camera looks down, since forward.y is then negative.
        const float pitch = glm::degrees(std::asin(-forward.y));
        EXPECT_GT(pitch, 10.f) << "frame " << frame;
        // Half the field of view lies above the centre of the picture. With 60 degrees the pitch
        // must stay under 27, which leaves at least 3 degrees above the horizon in sight.
        EXPECT_LT(pitch, camera->fieldOfView / 2 - 3) << "frame " << frame << ": no horizon";
        // A right axis without a vertical part means that the camera has no roll.
        EXPECT_NEAR(cam.right().y, 0.f, 1e-3f) << "frame " << frame << ": the horizon tilts";
        // x and y are pixels on a 1280 by 800 screen, whose centre is 640, 400, and z is the
        // depth. The engine must stay between 440 and 840 across and between 240 and 560 in
        // height.
        const kv::Vec3 at = camera->WorldToScreenPoint(engine.position(), 1280, 800);
        EXPECT_GT(at.z, 12.f) << "frame " << frame << ": too close to the wreck";
        EXPECT_NEAR(at.x, 640.f, 200.f) << "frame " << frame;
        EXPECT_NEAR(at.y, 400.f, 160.f) << "frame " << frame;
    }
    EXPECT_FLOAT_EQ(rig->rotationOffSet.y, yaw + 90 * 0.25f);  // a slow orbit, 0.25 a frame
}

// The race entry fee is taken once, when the player pays on the race page;
// the end of the countdown only marks the race as started.
TEST(RaceCountdown, TheEndOfTheCountdownChargesNothing) {
    EngineHarness h;
    kv::Prefs::SetInt(PrefKeys::totalCoins, 500);
    GameManager* profile = Make<GameManager>(h, "GameManager");
    // Saved and running totals are both set again once the GameManager exists, so they agree at
    // 500 whatever its creation did to them.
    kv::Prefs::SetInt(PrefKeys::totalCoins, 500);
    GameManager::totalCoins = 500;
    GameManager::multiplayerEntryFee = 200;
    auto* rig = Make<CameraSmoothFollowWithRotation>(h, "Main Camera");
    // 500 coins cover the fee of 200, so the race is marked; a second charge would show as 300 in
    // the checks below.
    rig->RequestToDeductEntryFee();
    EXPECT_TRUE(profile->isMultiPlayerRaceStart);
    EXPECT_EQ(kv::Prefs::GetInt(PrefKeys::totalCoins), 500);
    EXPECT_EQ(GameManager::totalCoins, 500);

    // Cleared by hand, because the mark left by the first call would hide whether the second one
    // set it. Now 100 coins face a fee of 200.
    profile->isMultiPlayerRaceStart = false;
    GameManager::totalCoins = 100;  // too few coins: not even marked
    rig->RequestToDeductEntryFee();
    EXPECT_FALSE(profile->isMultiPlayerRaceStart);
}

}  // namespace
}  // namespace kovalane::testing
