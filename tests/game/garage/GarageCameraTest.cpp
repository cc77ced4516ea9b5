// The garage camera, the display stands and the turntable on a small stand
// built in code: glide and turn, the drag box, and the anchor's limits.

#include <gtest/gtest.h>

#include "engine/input/InputState.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Reflection.h"
#include "engine/scene/World.h"
#include "engine/time/GameClock.h"
#include "game/garage/CenterBaseRotation.h"
#include "game/garage/SelectionTrainScript.h"
#include "game/garage/TrainSelectionCamera.h"
#include "game/garage/TrainSelectionHandler.h"
#include "support/EngineHarness.h"

namespace kovalane {
namespace {

using kv::testing::EngineHarness;

class GarageCamera : public ::testing::Test {
protected:
    void SetUp() override {
        // The stand is built inactive so it records its anchor's resting place
        // when it comes alive with its fields set, as a loaded scene does.
        kv::GameObject* stand = h.Make("Stand");
        stand->SetActive(false);
        stand->transform().localPosition = {10, 0, 0};
        anchor = h.Make("CameraAnchor", stand);
        anchor->transform().localPosition = {-5, 3, -15};
        engineTarget = h.Make("EngineTarget", stand);
        engineTarget->transform().localPosition = {0, 2, 0};
        this->stand = stand->AddComponent<SelectionTrainScript>();
        this->stand->TrainFrontViewCameraPos = &anchor->transform();
        this->stand->TrainEngineTarget = &engineTarget->transform();
        stand->SetActive(true);

        staticPos = h.Make("StaticPos");
        staticPos->transform().localPosition = {0, 8, -30};
        ui = h.Make("GarageUI");
        ui->SetActive(false);
        kv::GameObject* cam = h.Make("Main Camera");
        camera = cam->AddComponent<TrainSelectionCamera>();
        camera->trainSelectionUI = ui;
        camera->_StaticPos = &staticPos->transform();
        // The garage's permission to drag; its own fields stay empty here.
        garage = h.Make("TrainSelectionHandler")->AddComponent<TrainSelectionHandler>();
        h.Frames(1);
        camera->ChangeTrainCamera(&anchor->transform(), &engineTarget->transform());
        garage->mb_IsCameraRotationEnable = true;
        h.Seconds(1.1);  // past the garage's own one-second hold after it opened
    }

    kv::Vec3 AnchorLocal() const { return anchor->transform().localPosition; }
    kv::InputState& input() { return h.engine().input(); }

    /// One finger from `from` to `to` in `steps` moves, then lifted there.
    void Drag(kv::Vec2 from, kv::Vec2 to, int steps = 4) {
        input().InjectTouch(0, kv::TouchPhase::Began, from);
        h.Frames(1);
        for (int i = 1; i <= steps; ++i) {
            input().InjectTouch(0, kv::TouchPhase::Moved,
                                from + (to - from) * (float(i) / float(steps)));
            h.Frames(1);
        }
        input().InjectTouch(0, kv::TouchPhase::Ended, to);
        h.Frames(1);
    }

    EngineHarness h;
    kv::GameObject* anchor = nullptr;
    kv::GameObject* engineTarget = nullptr;
    kv::GameObject* staticPos = nullptr;
    kv::GameObject* ui = nullptr;
    SelectionTrainScript* stand = nullptr;
    TrainSelectionCamera* camera = nullptr;
    TrainSelectionHandler* garage = nullptr;
};

TEST_F(GarageCamera, StartsTheInterfaceAndSetsTheDragBoxFromTheScreen) {
    EXPECT_TRUE(ui->activeSelf());
    EXPECT_FLOAT_EQ(camera->xTouchLowerPos, 160);
    EXPECT_FLOAT_EQ(camera->xTouchHigherPos, 1120);
    EXPECT_FLOAT_EQ(camera->yTouchLowerPos, 80);
    EXPECT_FLOAT_EQ(camera->yTouchHigherPos, 720);
    EXPECT_FLOAT_EQ(camera->xLowerLimit, -7);
    EXPECT_FLOAT_EQ(camera->xHigherLimit, -3);
    EXPECT_FLOAT_EQ(camera->yLowerLimit, 0);
    EXPECT_FLOAT_EQ(camera->yHigherLimit, 6);
}

TEST_F(GarageCamera, ADragThatBeginsNearAnEdgeNeverMovesTheAnchor) {
    struct Case {
        const char* where;
        kv::Vec2 start;
    } cases[] = {
        {"left eighth", {150, 400}},
        {"right eighth", {1130, 400}},
        {"bottom tenth", {640, 70}},
        {"top tenth", {640, 730}},
    };
    const kv::Vec3 rest = AnchorLocal();
    for (const Case& c : cases) {
        // Into the middle of the screen and on: still nothing.
        Drag(c.start, {640, 400}, 6);
        EXPECT_EQ(AnchorLocal(), rest) << c.where;
        EXPECT_FALSE(camera->_bIsTouch) << c.where;
    }
    Drag({400, 400}, {450, 400});
    EXPECT_FLOAT_EQ(AnchorLocal().x, rest.x + 1);
}

TEST_F(GarageCamera, DraggingRightMovesTheAnchorRightUpToTwoUnits) {
    const kv::Vec3 rest = AnchorLocal();
    Drag({500, 400}, {600, 400});
    EXPECT_FLOAT_EQ(AnchorLocal().x, rest.x + 2);
    EXPECT_FLOAT_EQ(AnchorLocal().z, rest.z);
    Drag({500, 400}, {700, 400});
    EXPECT_FLOAT_EQ(AnchorLocal().x, rest.x + 2);
    Drag({700, 400}, {300, 400}, 8);
    EXPECT_FLOAT_EQ(AnchorLocal().x, rest.x - 2);
}

TEST_F(GarageCamera, DraggingUpLowersTheAnchorDownToTheFloorAndDownRaisesIt) {
    const kv::Vec3 rest = AnchorLocal();  // y 3
    Drag({640, 300}, {640, 400});
    EXPECT_FLOAT_EQ(AnchorLocal().y, rest.y - 2);
    Drag({640, 200}, {640, 600}, 8);
    EXPECT_FLOAT_EQ(AnchorLocal().y, 0);
    Drag({640, 650}, {640, 150}, 10);
    EXPECT_FLOAT_EQ(AnchorLocal().y, rest.y + 3);
}

TEST_F(GarageCamera, DragsAreIgnoredWhileTheGarageHoldsTheCamera) {
    const kv::Vec3 rest = AnchorLocal();
    garage->mb_IsCameraRotationEnable = false;
    Drag({500, 400}, {600, 400});
    EXPECT_EQ(AnchorLocal(), rest);
    EXPECT_FALSE(camera->_bIsTouch);
    // A drag that began while allowed and ends while held stays "in progress".
    garage->mb_IsCameraRotationEnable = true;
    input().InjectTouch(0, kv::TouchPhase::Began, {500, 400});
    h.Frames(1);
    garage->mb_IsCameraRotationEnable = false;
    input().InjectTouch(0, kv::TouchPhase::Ended, {600, 400});
    h.Frames(1);
    EXPECT_TRUE(camera->_bIsTouch);
}

// Showing the same train again (an arrow pressed at the end of the row) used
// to centre the box on the nudged anchor, so the view crept away two units
// per press.
TEST_F(GarageCamera, ShowingTheSameStandAgainKeepsTheBoxAroundItsView) {
    const kv::Vec3 rest = stand->_startPos;
    for (int press = 0; press < 3; ++press) {
        Drag({500, 400}, {600, 400});
        camera->ChangeTrainCamera(&anchor->transform(), &engineTarget->transform());
    }
    EXPECT_FLOAT_EQ(AnchorLocal().x, rest.x + 2);
    EXPECT_FLOAT_EQ(camera->xHigherLimit, rest.x + 2);
    EXPECT_FLOAT_EQ(camera->yHigherLimit, rest.y + 3);
}

TEST_F(GarageCamera, ALongFrameLandsTheCameraOnTheAnchorLookingAtTheEngine) {
    h.engine().RunFrame(1.0);
    const kv::Transform& cam = camera->transform();
    EXPECT_NEAR(glm::distance(cam.position(), anchor->transform().position()), 0, 1e-4);
    // The turn is aimed from where the frame began, so the next one finishes it.
    h.engine().RunFrame(1.0);
    const kv::Vec3 toEngine = glm::normalize(engineTarget->transform().position() - cam.position());
    EXPECT_NEAR(glm::dot(cam.forward(), toEngine), 1, 1e-4);
}

TEST_F(GarageCamera, TheGlideCoversItsRateTimesTheFrameOfTheWayEachFrame) {
    camera->transform().setPosition({0, 0, 0});
    const kv::Vec3 goal = anchor->transform().position();
    h.Frames(1);
    EXPECT_NEAR(glm::distance(camera->transform().position(), goal * (3.f / 60.f)), 0, 1e-3);
}

TEST_F(GarageCamera, WithoutAnAnchorTheCameraFollowsTheStaticPlace) {
    camera->ChangeTrainCamera(nullptr, nullptr);
    EXPECT_FLOAT_EQ(camera->fHeightDamping, 2);
    EXPECT_FLOAT_EQ(camera->fRotationDamping, 1);
    h.engine().RunFrame(1.0);
    EXPECT_NEAR(glm::distance(camera->transform().position(), staticPos->transform().position()), 0,
                1e-4);
    h.world().Destroy(staticPos);
    h.Frames(2);  // nothing to follow: it stays put
    EXPECT_FALSE(camera->_Target.get());
}

TEST(SelectionTrainScript, ResetPutsTheAnchorBackAndReparentingKeepsThePlace) {
    EngineHarness h;
    kv::GameObject* standObject = h.Make("Stand");
    standObject->SetActive(false);
    standObject->transform().localPosition = {4, 0, 2};
    kv::GameObject* anchor = h.Make("Anchor", standObject);
    anchor->transform().localPosition = {1, 2, 3};
    auto* stand = standObject->AddComponent<SelectionTrainScript>();
    stand->TrainFrontViewCameraPos = &anchor->transform();
    standObject->SetActive(true);
    EXPECT_EQ(stand->_startPos, kv::Vec3(1, 2, 3));
    anchor->transform().localPosition = {3, 0, 3};
    ASSERT_TRUE(h.world().CallByName(stand->id(), "ResetToOriginalPos"));
    EXPECT_EQ(anchor->transform().localPosition, kv::Vec3(1, 2, 3));

    kv::GameObject* hall = h.Make("Hall");
    hall->transform().localPosition = {10, 0, 0};
    stand->setParent(&hall->transform());
    EXPECT_EQ(standObject->parent(), hall);
    EXPECT_NEAR(glm::distance(standObject->transform().position(), kv::Vec3(4, 0, 2)), 0, 1e-5);
}

TEST(CenterBaseRotation, TurnsAboutTheVerticalAndKeepsTheTilt) {
    EngineHarness h;
    kv::GameObject* table = h.Make("Turntable");
    table->transform().setLocalEulerAngles({20, 30, 0});
    auto* spin = table->AddComponent<CenterBaseRotation>();
    EXPECT_FLOAT_EQ(spin->f_RotationSpeed, 10);
    h.Seconds(1);
    const kv::Vec3 e = table->transform().localEulerAngles();
    EXPECT_NEAR(e.x, 20, 0.05);
    EXPECT_NEAR(e.y, 40, 0.2);  // one frame either way of a second
    EXPECT_NEAR(e.z, 0, 0.05);
    // It stands still with the game.
    spin->f_RotationSpeed = 90;
    h.engine().clock().setTimeScale(0);
    h.Seconds(1);
    EXPECT_NEAR(table->transform().localEulerAngles().y, e.y, 1e-3);
}

}  // namespace
}  // namespace kovalane
