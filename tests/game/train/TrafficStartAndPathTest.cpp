/*
 * Checks two ways traffic gets moving: start volumes that set off a train or a list of cars, and
 * path handlers that glide an object over its points in a given time. A volume with a live train
 * starts that train; otherwise it sends its cars. For a path, the event kind decides whether the
 * object glides once, loops or is just placed on the first point. The tests build objects through
 * the fixtures, advance simulated time and read positions and the log lines written after a mark.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "DriveFixture.h"
#include "engine/path/PathMover.h"
#include "engine/scene/Transform.h"
#include "game/train/AIWayPointMovement.h"
#include "game/train/PathHandler.h"
#include "game/train/PointHandler.h"
#include "game/train/TrainAIEnableOnTrigger.h"
#include "game/train/internal/ForeignFields.h"

namespace kovalane::testing {
namespace {

constexpr float kNear = 1e-3f;

class TrafficStart : public ::testing::Test {
protected:
    void SetUp() override { GlobalVariables::SetRunState(eGAME_STATE::GamePlay, "test set-up"); }

    // The path is 20 units long and takes 5 s at speed 4. The car is created at the origin, off
    // its own path, so one that has not been started is easy to tell from one that has.
    kv::PathMover* MakeCar(const std::string& name, float x) {
        return Make<kv::PathMover>(h, name, [&](kv::PathMover& m) {
            m.points = {{x, 0, -10}, {x, 0, 10}};
            m.speed = 4;
        });
    }
    // The single waypoint is 100 units off, 20 s at speed 5, so the train is still under way when
    // a test looks at it.
    AIWayPointMovement* MakeTrain() {
        kv::GameObject* end = h.Make("TrainEnd");
        end->transform().localPosition = {0, 0, 100};
        return Make<AIWayPointMovement>(h, "AITrain", [&](AIWayPointMovement& t) {
            t._WayPoints = {&end->transform()};
            t.mf_Speed = 5;
        });
    }
    TrainAIEnableOnTrigger* MakeVolume(AIWayPointMovement* train,
                                       const std::vector<kv::PathMover*>& cars) {
        return Make<TrainAIEnableOnTrigger>(h, "AITrainStart", [&](TrainAIEnableOnTrigger& v) {
            v._TrainAIScript = train;
            for (kv::PathMover* c : cars) v._CarsAIScript.emplace_back(c);
        });
    }

    EngineHarness h;
};

TEST_F(TrafficStart, AVolumeWithATrainStartsOnlyTheTrain) {
    AIWayPointMovement* train = MakeTrain();
    kv::PathMover* car = MakeCar("Car", 5);
    TrainAIEnableOnTrigger* volume = MakeVolume(train, {car});
    h.Frames(1);
    ASSERT_FALSE(train->mb_IsStart);

    const std::size_t mark = kv::Log::TotalLines();
    ASSERT_TRUE(detail::CallMethod(
        volume, "OnTriggerToEnableAIMovement"));  // as the trigger handler calls it
    EXPECT_TRUE(LogHasSince(mark, "--->> OnTriggerToEnableAIMovement"));
    EXPECT_TRUE(train->mb_IsStart);
    // The car is in the volume's list, but a live train takes precedence, so the car keeps its
    // place at the origin.
    EXPECT_FALSE(car->IsMoving());
    h.Seconds(1);
    EXPECT_NEAR(train->transform().position().z, 5.f, 0.1f);
    EXPECT_EQ(car->transform().position(), kv::Vec3(0));
}

TEST_F(TrafficStart, AVolumeWithoutATrainSendsEveryCarAlongItsPath) {
    kv::PathMover* a = MakeCar("Car", -3);
    kv::PathMover* b = MakeCar("Bus", 3);
    kv::PathMover* gone = MakeCar("Lorry", 9);
    TrainAIEnableOnTrigger* volume = MakeVolume(nullptr, {a, b, gone});
    // The volume still holds an entry for this car; the call below has to pass over it and start
    // the others.
    h.world().Destroy(&gone->gameObject());  // scrapped before its crossing came up
    h.Frames(1);

    volume->OnTriggerToEnableAIMovement();
    EXPECT_TRUE(a->IsMoving());
    EXPECT_TRUE(b->IsMoving());
    h.Seconds(1);
    EXPECT_NEAR(a->transform().position().z, -6.f, 0.1f);  // from its first point at 4 a second
    EXPECT_NEAR(b->transform().position().x, 3.f, kNear);
    // That makes 6 s against a 5 s path: the car stops exactly on the last point and no longer
    // counts as moving.
    h.Seconds(5);
    EXPECT_EQ(a->transform().position(), kv::Vec3(-3, 0, 10));
    EXPECT_FALSE(a->IsMoving());
}

TEST_F(TrafficStart, AnEmptyVolumeOnlyLogs) {
    TrainAIEnableOnTrigger* volume = MakeVolume(nullptr, {});
    h.Frames(1);
    const std::size_t mark = kv::Log::TotalLines();
    volume->OnTriggerToEnableAIMovement();
    EXPECT_EQ(LogCountSince(mark, "OnTriggerToEnableAIMovement"), 1);
}

TEST_F(TrafficStart, ATrainDestroyedBeforeItsVolumeLeavesTheCarsToGo) {
    AIWayPointMovement* train = MakeTrain();
    kv::PathMover* car = MakeCar("Car", 5);
    TrainAIEnableOnTrigger* volume = MakeVolume(train, {car});
    // The volume's reference goes empty with the train, so the volume acts as if no train had been
    // set and the car gets its turn.
    h.world().Destroy(&train->gameObject());
    h.Frames(1);
    volume->OnTriggerToEnableAIMovement();
    EXPECT_TRUE(car->IsMoving());
}

class ScenePath : public ::testing::Test {
protected:
    // The seconds argument is the time for one whole pass, not a speed. A second call in the same
    // test replaces mover and appends to points, so save the old pointer first if it is still
    // needed.
    PathHandler* MakePath(PATH_EVENT event, float seconds, const std::vector<kv::Vec3>& pts) {
        mover = h.Make("Bird");
        // Well away from the test routes, so standing on the first point proves that the handler
        // put it there.
        mover->transform().localPosition = {50, 50, 50};
        std::vector<kv::Ref<kv::Transform>> refs;
        for (std::size_t i = 0; i < pts.size(); ++i) {
            kv::GameObject* p = h.Make("Point_" + std::to_string(i));
            p->AddComponent<PointHandler>();
            p->transform().localPosition = pts[i];
            refs.emplace_back(&p->transform());
            points.push_back(p);
        }
        return Make<PathHandler>(h, "BirdPath", [&](PathHandler& ph) {
            ph.transformObject = &mover->transform();
            ph.mSpeed = seconds;
            ph.path = refs;
            ph._pathEvent = event;
        });
    }
    kv::Vec3 Pos() const { return mover->transform().position(); }

    EngineHarness h;
    kv::GameObject* mover = nullptr;
    std::vector<kv::GameObject*> points;
};

TEST_F(ScenePath, OnePassTakesItsTimeFacesAlongAndReportsTheEndOnce) {
    PathHandler* path = MakePath(PATH_EVENT::ON_COMPLETE, 4, {{0, 0, 0}, {20, 0, 0}});
    const std::size_t mark = kv::Log::TotalLines();
    h.Frames(1);
    EXPECT_NEAR(Pos().x, 0.f, 0.2f);  // placed on the first point at the start
    h.Seconds(2);
    EXPECT_NEAR(Pos().x, 10.f, 0.2f);  // linear: half the time, half the way
    EXPECT_NEAR(mover->transform().forward().x, 1.f, 0.01f);
    EXPECT_FALSE(LogHasSince(mark, "OnPathComplete"));
    h.Seconds(3);
    EXPECT_NEAR(Pos().x, 20.f, kNear);
    EXPECT_EQ(LogCountSince(mark, "OnPathComplete"), 1);
    h.Seconds(4);
    EXPECT_NEAR(Pos().x, 20.f, kNear);  // one pass only
    // Called after the count above, so whatever it logs cannot disturb that count. The method must
    // stay reachable by name.
    EXPECT_TRUE(detail::CallMethod(path, "OnPathComplete"));
}

TEST_F(ScenePath, ALoopStartsOverAfterEveryPassAndNeverReportsAnEnd) {
    MakePath(PATH_EVENT::LOOP, 2, {{0, 0, 0}, {0, 0, 10}});
    const std::size_t mark = kv::Log::TotalLines();
    h.Frames(1);
    h.Seconds(5);  // two and a half passes
    EXPECT_NEAR(Pos().z, 5.f, 0.3f);
    EXPECT_FALSE(LogHasSince(mark, "OnPathComplete"));
}

// A mover and its points on one stretch of line: the stretch laid 300 m
// further on (the endless line moves its patterns) takes the glide along.
TEST_F(ScenePath, AGlideOnAStretchGoesAlongWhenTheStretchIsLaidElsewhere) {
    // Points and boat are children of the stretch, so their coordinates are local. Moving the
    // stretch by 300 puts the route at z = 50 + 300 = 350, while 2 s of a 4 s pass still give x =
    // 10.
    kv::GameObject* stretch = h.Make("Stretch");
    kv::GameObject* boat = h.Make("Boat", stretch);
    std::vector<kv::Ref<kv::Transform>> refs;
    for (float x : {0.f, 20.f}) {
        kv::GameObject* p = h.Make("BoatPoint", stretch);
        p->transform().localPosition = {x, 0, 50};
        refs.emplace_back(&p->transform());
    }
    Make<PathHandler>(h, "BoatPath", [&](PathHandler& ph) {
        ph.transformObject = &boat->transform();
        ph.mSpeed = 4;
        ph.path = refs;
        ph._pathEvent = PATH_EVENT::LOOP;
    });
    h.Frames(1);
    h.Seconds(1);
    EXPECT_NEAR(boat->transform().position().x, 5.f, 0.3f);
    stretch->transform().setPosition({0, 0, 300});
    h.Seconds(1);
    EXPECT_NEAR(boat->transform().position().x, 10.f, 0.3f);
    EXPECT_NEAR(boat->transform().position().z, 350.f, kNear) << "on the stretch's new place";
}

TEST_F(ScenePath, OnceAndRemoveOnlyPlaceTheObject) {
    MakePath(PATH_EVENT::ONCE, 1, {{1, 2, 3}, {10, 2, 3}});
    // Saved because the next MakePath overwrites mover. The 2 s below are twice the pass time, so
    // an object that glided would have reached x = 10.
    kv::GameObject* once = mover;
    MakePath(PATH_EVENT::REMOVE, 1, {{4, 5, 6}, {10, 5, 6}});
    kv::GameObject* removed = mover;
    h.Seconds(2);
    EXPECT_EQ(once->transform().position(), kv::Vec3(1, 2, 3));
    EXPECT_EQ(removed->transform().position(), kv::Vec3(4, 5, 6));
}

TEST_F(ScenePath, DestroyedPointsAreLeftOutAndNothingIsNoMove) {
    MakePath(PATH_EVENT::ON_COMPLETE, 2, {{0, 0, 0}, {0, 0, 99}, {0, 0, 10}});
    // Destroyed before the first frame, so the route runs straight from z = 0 to z = 10. The pass
    // takes 2 s, and after 3 s the bird rests on the last remaining point.
    h.world().Destroy(points[1]);
    h.Seconds(3);
    EXPECT_NEAR(Pos().z, 10.f, kNear);
    EXPECT_NEAR(Pos().x, 0.f, kNear);

    // No points, or no object: the scenery stays where the scene put it.
    kv::GameObject* still = h.Make("Still");
    still->transform().localPosition = {7, 0, 0};
    Make<PathHandler>(h, "NoPoints", [&](PathHandler& ph) {
        ph.transformObject = &still->transform();
        ph._pathEvent = PATH_EVENT::LOOP;
    });
    Make<PathHandler>(h, "NoObject", [&](PathHandler& ph) { ph.path = {&points[0]->transform()}; });
    h.Seconds(1);
    EXPECT_EQ(still->transform().position(), kv::Vec3(7, 0, 0));
}

}  // namespace
}  // namespace kovalane::testing
