#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "DriveFixture.h"
#include "engine/scene/Transform.h"
#include "engine/time/Time.h"
#include "game/train/AIWayPointMovement.h"
#include "game/train/internal/ForeignFields.h"

namespace kovalane::testing {
namespace {

constexpr float kNear = 1e-3f;

/// A computer-driven train at the origin with a route of plain point objects.
class AITrain : public ::testing::Test {
protected:
    void SetUp() override { GlobalVariables::SetRunState(eGAME_STATE::GamePlay, "test set-up"); }

    AIWayPointMovement* MakeTrain(const std::vector<kv::Vec3>& route,
                                  const std::function<void(AIWayPointMovement&)>& setup = {}) {
        std::vector<kv::Ref<kv::Transform>> points;
        for (std::size_t i = 0; i < route.size(); ++i) {
            kv::GameObject* p = h.Make("WayPoint_" + std::to_string(i));
            p->transform().localPosition = route[i];
            points.emplace_back(&p->transform());
            waypoints.push_back(p);
        }
        return Make<AIWayPointMovement>(h, "AITrain", [&](AIWayPointMovement& t) {
            t._WayPoints = points;
            if (setup) setup(t);
        });
    }
    static kv::Vec3 Pos(const AIWayPointMovement* t) { return t->transform().position(); }

    EngineHarness h;
    std::vector<kv::GameObject*> waypoints;
};

TEST_F(AITrain, WaitsForItsStartThenRunsAtItsSpeedAndRestsOnTheLastWaypoint) {
    AIWayPointMovement* t = MakeTrain({{0, 0, 0}, {0, 0, 20}, {0, 0, 40}},
                                      [](AIWayPointMovement& a) { a.mf_Speed = 6; });
    h.Seconds(1);
    EXPECT_EQ(Pos(t), kv::Vec3(0));  // no start volume met yet

    t->mb_IsStart = true;
    h.Seconds(1);
    EXPECT_NEAR(Pos(t).z, 6.f, 0.11f);  // 6 units a second, give or take a frame
    EXPECT_EQ(t->waypointID, 1);

    h.Seconds(4);  // past waypoint 1 at t = 3.3 s, still on the way to the last
    EXPECT_EQ(t->waypointID, 2);
    EXPECT_NEAR(Pos(t).z, 30.f, 0.2f);

    h.Seconds(5);
    EXPECT_EQ(Pos(t), kv::Vec3(0, 0, 40));  // at rest, never overshooting
    EXPECT_EQ(t->waypointID, 2);            // and never past the last index
    EXPECT_TRUE(t->mb_IsStart);
}

TEST_F(AITrain, TurnsTowardTheNextWaypointOnceWithinTheRadius) {
    // A corner: the train cuts it as soon as it is within 2 units of it.
    AIWayPointMovement* t =
        MakeTrain({{0, 0, 0}, {0, 0, 10}, {10, 0, 10}}, [](AIWayPointMovement& a) {
            a.mf_Speed = 5;
            a._fWayPointRadius = 2;
            a.mb_IsStart = true;
        });
    float maxZ = 0;
    for (int i = 0; i < 300 && Pos(t).x < 9.f; ++i) {
        h.Frames(1);
        if (Pos(t).x < kNear) maxZ = std::max(maxZ, Pos(t).z);
    }
    EXPECT_LT(maxZ, 8.1f);  // it left the straight before reaching the corner point
    EXPECT_GT(maxZ, 7.9f);
    h.Seconds(3);
    EXPECT_EQ(Pos(t), kv::Vec3(10, 0, 10));
}

TEST_F(AITrain, MovesOnlyWhileTheRunIsInGamePlay) {
    const eGAME_STATE held[] = {eGAME_STATE::InitialDelay, eGAME_STATE::LevelComplete,
                                eGAME_STATE::LevelFailed,  eGAME_STATE::Pause,
                                eGAME_STATE::Station,      eGAME_STATE::Instruction,
                                eGAME_STATE::ExitPopUp};
    AIWayPointMovement* t = MakeTrain({{0, 0, 0}, {0, 0, 100}}, [](AIWayPointMovement& a) {
        a.mf_Speed = 10;
        a.mb_IsStart = true;
    });
    for (eGAME_STATE state : held) {
        SCOPED_TRACE(static_cast<int>(state));
        GlobalVariables::SetRunState(state, "test set-up");
        const kv::Vec3 before = Pos(t);
        h.Seconds(0.5);
        EXPECT_EQ(Pos(t), before);
        GlobalVariables::SetRunState(eGAME_STATE::GamePlay, "test set-up");
        h.Seconds(0.5);
        EXPECT_NEAR(Pos(t).z - before.z, 5.f, 0.2f);
    }
}

TEST_F(AITrain, StartedDuringAPauseSetsOffOnlyWhenPlayResumes) {
    AIWayPointMovement* t =
        MakeTrain({{0, 0, 0}, {0, 0, 50}}, [](AIWayPointMovement& a) { a.mf_Speed = 4; });
    GlobalVariables::SetRunState(eGAME_STATE::Pause, "test set-up");
    kv::Time::setTimeScale(0);
    t->mb_IsStart = true;
    h.Seconds(2);
    EXPECT_EQ(Pos(t), kv::Vec3(0));

    GlobalVariables::SetRunState(eGAME_STATE::GamePlay, "test set-up");
    kv::Time::setTimeScale(1);
    h.Seconds(1);
    EXPECT_NEAR(Pos(t).z, 4.f, 0.1f);
}

TEST_F(AITrain, ARouteOfOneWaypointLeadsOntoItAndStaysThere) {
    AIWayPointMovement* t = MakeTrain({{3, 0, 4}}, [](AIWayPointMovement& a) {
        a.mf_Speed = 10;
        a.mb_IsStart = true;
    });
    h.Seconds(0.25);
    EXPECT_NEAR(glm::length(Pos(t)), 2.5f, 0.2f);  // straight toward it
    h.Seconds(2);
    EXPECT_EQ(Pos(t), kv::Vec3(3, 0, 4));
    EXPECT_EQ(t->waypointID, 0);
}

TEST_F(AITrain, FacesTheWaypointItHeadsForOnlyWhenAskedTo) {
    AIWayPointMovement* facing = MakeTrain({{0, 0, 0}, {10, 0, 0}}, [](AIWayPointMovement& a) {
        a.mb_IsOrientToPath = true;
        a.mb_IsStart = true;
    });
    AIWayPointMovement* plain =
        MakeTrain({{0, 0, 0}, {10, 0, 0}}, [](AIWayPointMovement& a) { a.mb_IsStart = true; });
    h.Seconds(0.5);
    const kv::Vec3 f = facing->transform().forward();
    EXPECT_NEAR(f.x, 1.f, kNear);
    EXPECT_NEAR(f.z, 0.f, kNear);
    EXPECT_NEAR(plain->transform().forward().z, 1.f, kNear);  // left as it was placed

    h.Seconds(10);  // standing on the last waypoint: the heading stays, no NaN
    const kv::Vec3 rest = facing->transform().forward();
    EXPECT_NEAR(rest.x, 1.f, kNear);
    EXPECT_FALSE(std::isnan(rest.y));
}

TEST_F(AITrain, SceneStartBeginsTheRouteAtWaypointZero) {
    AIWayPointMovement* t = MakeTrain({{0, 0, 0}, {0, 0, 10}, {0, 0, 20}},
                                      [](AIWayPointMovement& a) { a.waypointID = 2; });
    h.Frames(1);
    EXPECT_EQ(t->waypointID, 0);
}

TEST_F(AITrain, ResetPutsTheTrainBackOnItsFirstWaypointStopped) {
    AIWayPointMovement* t =
        MakeTrain({{0, 0, 5}, {0, 0, 15}, {0, 0, 25}}, [](AIWayPointMovement& a) {
            a.mf_Speed = 10;
            a.mb_IsStart = true;
        });
    h.Seconds(2);
    ASSERT_EQ(t->waypointID, 2);

    // By name, as the crash recovery and the pattern builder call it.
    ASSERT_TRUE(detail::CallMethod(t, "OnRequestToSetInitialPosition"));
    EXPECT_EQ(Pos(t), kv::Vec3(0, 0, 5));
    EXPECT_EQ(t->waypointID, 0);
    EXPECT_FALSE(t->mb_IsStart);
    h.Seconds(1);
    EXPECT_EQ(Pos(t), kv::Vec3(0, 0, 5));  // waiting again

    t->mb_IsStart = true;  // the start volume, on the next pass
    h.Seconds(3);
    EXPECT_EQ(Pos(t), kv::Vec3(0, 0, 25));
}

TEST_F(AITrain, ACollisionStopsTheTrainWhereItIs) {
    AIWayPointMovement* t = MakeTrain({{0, 0, 0}, {0, 0, 50}}, [](AIWayPointMovement& a) {
        a.mf_Speed = 10;
        a.mb_IsStart = true;
    });
    h.Seconds(1);
    ASSERT_TRUE(detail::WriteBoolField(t, "mb_IsStart", false));  // what the crash handler does
    const kv::Vec3 hit = Pos(t);
    h.Seconds(1);
    EXPECT_EQ(Pos(t), hit);
}

// Routes the scene or a later pattern reset can break; the train must stand
// still rather than crash or run off somewhere.
TEST_F(AITrain, ABrokenRouteLeavesTheTrainStanding) {
    AIWayPointMovement* empty = MakeTrain({}, [](AIWayPointMovement& a) { a.mb_IsStart = true; });
    empty->OnRequestToSetInitialPosition();
    empty->mb_IsStart = true;

    AIWayPointMovement* lost = MakeTrain({{0, 0, 10}, {0, 0, 20}});
    h.world().Destroy(waypoints[0]);  // its pattern was unloaded under it
    waypoints.clear();
    h.Frames(1);
    lost->mb_IsStart = true;

    AIWayPointMovement* backwards = MakeTrain({{0, 0, 10}}, [](AIWayPointMovement& a) {
        a.mf_Speed = -5;
        a.mb_IsStart = true;
    });
    h.Seconds(1);
    EXPECT_EQ(Pos(empty), kv::Vec3(0));
    EXPECT_EQ(Pos(lost), kv::Vec3(0));
    EXPECT_EQ(Pos(backwards), kv::Vec3(0));
    EXPECT_TRUE(lost->_WayPoints[0].get() == nullptr);
}

TEST_F(AITrain, AnIndexBeyondTheRouteHeadsForTheLastWaypoint) {
    AIWayPointMovement* t =
        MakeTrain({{0, 0, 0}, {0, 0, 10}, {0, 0, 20}}, [](AIWayPointMovement& a) {
            a.mf_Speed = 100;
            a.mb_IsStart = true;
        });
    h.Frames(1);  // the scene start has set it to 0
    t->waypointID = 9;
    h.Seconds(0.5);
    EXPECT_EQ(t->waypointID, 2);
    EXPECT_EQ(Pos(t), kv::Vec3(0, 0, 20));
    t->waypointID = -3;
    h.Frames(1);
    EXPECT_GE(t->waypointID, 0);
}

}  // namespace
}  // namespace kovalane::testing
