/*
 * Runs a PathMover in a small world with a hand-driven clock and checks where it stands, which way
 * it faces and which events it sends. The fixture puts the mover and a recording probe on one
 * object; Frame advances the clock and then steps the world, and the mover calls the probe through
 * method names given as strings. Expected positions follow from speed times elapsed game time,
 * measured along the path.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/path/PathMover.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Reflection.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"
#include "engine/time/GameClock.h"
#include "engine/time/Time.h"

namespace kvtest {

// Records the events a mover sends it.
class CrossingProbe : public kv::Component {
public:
    std::vector<std::string> events;
    // Lets a test run its own code from inside the arrival event, while the mover is still in its
    // update.
    std::function<void()> onArrive;
    void OnWaypoint(int index) { events.push_back("waypoint " + std::to_string(index)); }
    void OnArrive() {
        // Recorded before the hook runs, because the hook may destroy the object that owns this
        // probe. An empty std::function throws when called, hence the check.
        events.push_back("end");
        if (onArrive) onArrive();
    }
};

// The mover finds its handlers by name, so these strings must match the waypointMethod and
// endMethod set in the fixture.
KV_REGISTER_COMPONENT(CrossingProbe) {
    t.Method("OnWaypoint", &CrossingProbe::OnWaypoint);
    t.Method("OnArrive", &CrossingProbe::OnArrive);
}

namespace {

using kv::PathLoop;
using kv::PathMover;
using kv::Vec3;

// The tolerance absorbs the rounding that builds up over many 0.1 s steps.
bool Near(const Vec3& a, const Vec3& b) {
    return glm::length(a - b) < 1e-3f;
}

class PathMoverTest : public ::testing::Test {
protected:
    PathMoverTest() {
        world.MakeCurrent();
        kv::Time::SetCurrent(&clock);
        car = world.CreateObject("Car");
        mover = car->AddComponent<PathMover>();
        probe = car->AddComponent<CrossingProbe>();
        // Ten metres: 4 along x, then 6 along z.
        mover->points = {Vec3(0, 0, 0), Vec3(4, 0, 0), Vec3(4, 0, 6)};
        // At this speed the ten metres take 5 s.
        mover->speed = 2.f;
        mover->waypointMethod = "OnWaypoint";
        mover->endMethod = "OnArrive";
    }
    // Time keeps a pointer to the clock member, so it is cleared before the clock is destroyed.
    ~PathMoverTest() override { kv::Time::SetCurrent(nullptr); }

    // The order matters: the clock goes first so the step sees this frame's time, and pending
    // starts run before the step so that a new component has started by then.
    void Frame(double seconds) {
        clock.BeginFrame(seconds);
        world.RunPendingStarts();
        world.StepAll();
        world.EndFrame();
    }
    void Frames(int count, double seconds) {
        for (int i = 0; i < count; ++i) Frame(seconds);
    }
    Vec3 Where() const { return car->transform().position(); }

    kv::World world;
    kv::GameClock clock;
    kv::GameObject* car = nullptr;
    PathMover* mover = nullptr;
    CrossingProbe* probe = nullptr;
};

TEST_F(PathMoverTest, StartsOnTheFirstPointAndRunsAtItsSpeed) {
    car->transform().localPosition = Vec3(50, 0, 50);
    Frame(1.0);
    EXPECT_TRUE(Near(Where(), Vec3(50, 0, 50))) << "nothing happens before Start";
    mover->Start();
    EXPECT_TRUE(Near(Where(), Vec3(0, 0, 0)));
    Frame(1.0);
    EXPECT_TRUE(Near(Where(), Vec3(2, 0, 0)));
    EXPECT_TRUE(Near(car->transform().forward(), Vec3(1, 0, 0)));
    // 3 s in all make 6 metres: 4 along x and 2 along z. The corner at 4 metres is passed inside
    // this frame and reported once; the starting point is not reported.
    Frame(2.0);
    EXPECT_TRUE(Near(Where(), Vec3(4, 0, 2)));
    EXPECT_TRUE(Near(car->transform().forward(), Vec3(0, 0, 1)));
    EXPECT_EQ(probe->events, (std::vector<std::string>{"waypoint 1"}));
    // These frames would reach 12 metres, but the mover stops at 10 and reports the last waypoint
    // before the end.
    Frames(3, 1.0);
    EXPECT_TRUE(Near(Where(), Vec3(4, 0, 6)));
    EXPECT_FALSE(mover->IsMoving());
    EXPECT_EQ(probe->events, (std::vector<std::string>{"waypoint 1", "waypoint 2", "end"}));
}

TEST_F(PathMoverTest, ADurationSetsTheSpeed) {
    // 10 m in 4 s is 2.5 m/s, so 2 s cover 5 metres: 4 along x and 1 along z. The speed of 2 would
    // only reach the corner.
    mover->duration = 4.f;  // ten metres in four seconds, whatever speed says
    mover->Start();
    Frame(2.0);
    EXPECT_TRUE(Near(Where(), Vec3(4, 0, 1)));
}

TEST_F(PathMoverTest, OneLongFrameStillReportsEveryWaypointInOrder) {
    mover->loop = PathLoop::PingPong;
    mover->Start();
    Frame(8.0);  // out (5 s) and 3 s back: 6 metres back from the end
    // 16 metres are 10 out and 6 back, which lands exactly on the corner, and that counts as
    // reaching it. Turning round at the far point sends no end event.
    EXPECT_EQ(probe->events, (std::vector<std::string>{"waypoint 1", "waypoint 2", "waypoint 1"}));
    EXPECT_TRUE(Near(Where(), Vec3(4, 0, 0)));
}

// One loop kind, the seconds to run it, and the position, state and facing expected afterwards.
struct LoopCase {
    const char* what;
    PathLoop loop;
    double after;
    Vec3 where;
    bool moving;
    Vec3 facing;
};

TEST_F(PathMoverTest, LoopKindsDecideWhatHappensAtTheEnd) {
    // At 2 m/s, 6 s are 12 metres: one lap of 10 and 2 into the next. For ping-pong, 6.5 s are 13
    // metres, so 3 back from the end; 11 s are 22, a round trip of 20 and 2 out again.
    const LoopCase cases[] = {
        {"once stops on the last point", PathLoop::Once, 12.0, Vec3(4, 0, 6), false, Vec3(0, 0, 1)},
        {"loop starts again from the first", PathLoop::Loop, 6.0, Vec3(2, 0, 0), true,
         Vec3(1, 0, 0)},
        {"ping-pong turns back", PathLoop::PingPong, 6.5, Vec3(4, 0, 3), true, Vec3(0, 0, -1)},
        {"ping-pong turns again at the start", PathLoop::PingPong, 11.0, Vec3(2, 0, 0), true,
         Vec3(1, 0, 0)},
    };
    for (const LoopCase& c : cases) {
        SCOPED_TRACE(c.what);
        mover->loop = c.loop;
        // The same mover serves each case, so this relies on Start putting it back at the first
        // point, heading forwards.
        mover->Start();
        Frames(int(c.after * 10), 0.1);
        EXPECT_TRUE(Near(Where(), c.where)) << Where().x << ", " << Where().z;
        EXPECT_EQ(mover->IsMoving(), c.moving);
        EXPECT_TRUE(Near(car->transform().forward(), c.facing));
    }
}

TEST_F(PathMoverTest, PauseHoldsResumeGoesOnStopEndsStartBeginsAgain) {
    mover->Start();
    Frame(1.0);
    mover->Pause();
    EXPECT_TRUE(mover->IsPaused());
    Frames(5, 1.0);
    EXPECT_TRUE(Near(Where(), Vec3(2, 0, 0)));
    // The 5 s spent paused are not made up: half a second adds 1 metre to the 2 already covered.
    mover->Resume();
    Frame(0.5);
    EXPECT_TRUE(Near(Where(), Vec3(3, 0, 0)));
    mover->Stop();
    mover->Resume();  // nothing to resume once stopped
    Frames(5, 1.0);
    EXPECT_TRUE(Near(Where(), Vec3(3, 0, 0)));
    EXPECT_TRUE(probe->events.empty()) << "stopping is not arriving";
    mover->Start();
    EXPECT_TRUE(Near(Where(), Vec3(0, 0, 0)));
    Frame(1.0);
    EXPECT_TRUE(Near(Where(), Vec3(2, 0, 0)));
}

TEST_F(PathMoverTest, GameTimeDrivesIt) {
    mover->Start();
    clock.setTimeScale(0.f);
    Frames(10, 0.1);
    EXPECT_TRUE(Near(Where(), Vec3(0, 0, 0)));
    // Half speed time: 1 s of real time is 0.5 s of game time, which is 1 metre.
    clock.setTimeScale(0.5f);
    Frame(1.0);
    EXPECT_TRUE(Near(Where(), Vec3(1, 0, 0)));
}

TEST_F(PathMoverTest, EventsGoToTheChosenObject) {
    kv::GameObject* crossing = world.CreateObject("Crossing");
    auto* gate = crossing->AddComponent<CrossingProbe>();
    mover->eventTarget = crossing;
    mover->Start();
    Frames(6, 1.0);
    EXPECT_EQ(gate->events, (std::vector<std::string>{"waypoint 1", "waypoint 2", "end"}));
    EXPECT_TRUE(probe->events.empty());

    // Once the chosen receiver is gone, nobody gets the events, not this object.
    world.Destroy(crossing);
    // The mover still runs to its end with nobody listening. Falling back to its own object would
    // put events in the car's probe.
    mover->Start();
    Frames(6, 1.0);
    EXPECT_TRUE(probe->events.empty());
    EXPECT_FALSE(mover->IsMoving());
}

TEST_F(PathMoverTest, AHandlerMayDestroyTheMover) {
    // The id is taken now because the car pointer must not be used once the object is destroyed.
    const kv::HandleId id = car->id();
    probe->onArrive = [&] { world.Destroy(car); };
    mover->Start();
    // 20 metres of travel on a 10 metre path, so the arrival, and with it the Destroy, happens in
    // the middle of this step. The second frame shows that the world carries on afterwards.
    Frame(10.0);
    Frame(1.0);
    EXPECT_EQ(world.FindObject(id), nullptr);
}

TEST_F(PathMoverTest, SceneDataSetsItUpAndPlayOnStartRunsIt) {
    // As the loader does it: fields by name from file values.
    kv::GameObject* van = world.CreateObject("Van");
    const kv::TypeInfo* type = kv::TypeRegistry::Get().Find("PathMover");
    ASSERT_NE(type, nullptr);
    kv::Component* c = van->AddComponent(*type);
    ASSERT_NE(c, nullptr);
    const std::pair<const char*, const char*> fields[] = {
        {"points", "[[0,0,0],[0,0,10]]"}, {"speed", "5"},      {"loop", "\"PingPong\""},
        {"playOnStart", "true"},          {"smooth", "false"},
    };
    for (const auto& [name, json] : fields) {
        const kv::FieldInfo* f = type->FindField(name);
        ASSERT_NE(f, nullptr) << name;
        std::string error;
        const kv::Value v = kv::Value::ParseJson(json, &error);
        ASSERT_TRUE(error.empty()) << error;
        // The codec writes the parsed value straight into the component's memory at the field's
        // address, so field and component must come from the same type.
        ASSERT_TRUE(f->codec->fromValue(f->address(c), v, nullptr, &error))
            << name << ": " << error;
    }
    Frame(0.0);  // starts, placed on the first point
    Frame(3.0);  // 10 out, 5 back
    EXPECT_TRUE(Near(van->transform().position(), Vec3(0, 0, 5)));
    // Goes by id and name, which works only if Stop is itself registered as a method of PathMover.
    EXPECT_TRUE(world.CallByName(c->id(), "Stop"));
    EXPECT_FALSE(static_cast<PathMover*>(c)->IsMoving());
}

TEST_F(PathMoverTest, NoPointsNoMovement) {
    mover->points.clear();
    mover->Start();
    EXPECT_FALSE(mover->IsMoving());
    // Nothing is checked after this; the frame only has to get through with an empty path.
    Frame(1.0);
}

TEST_F(PathMoverTest, APathWithNoLengthArrivesAtOnceOrStands) {
    mover->points = {Vec3(1, 2, 3)};
    mover->Start();
    Frame(0.1);
    // A single point has no length, so a one-way run is over in its first frame, with an end but
    // no waypoint.
    EXPECT_EQ(probe->events, (std::vector<std::string>{"end"}));
    probe->events.clear();
    mover->loop = PathLoop::Loop;
    mover->Start();
    // A lap of zero length never uses up any distance, so looping must stand still here instead of
    // counting laps without end.
    Frames(3, 0.1);
    EXPECT_TRUE(probe->events.empty());
    EXPECT_TRUE(Near(Where(), Vec3(1, 2, 3)));
}

}  // namespace
}  // namespace kvtest
