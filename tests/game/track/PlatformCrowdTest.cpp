// The people on a platform: they wait, walk to the open doors and board
// before the doors close, leave the platform when no door is in reach, and a
// new crowd, the same for the same seed, waits the next time.

#include <gtest/gtest.h>

#include <map>
#include <string>

#include "engine/core/Random.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "game/track/PlatformCrowd.h"
#include "support/EngineHarness.h"

namespace kovalane {
namespace {

using kv::testing::EngineHarness;
using State = PlatformCrowd::State;

// A left-hand platform: its edge along z at x = 3, the train's doors at x = 4.2.
struct Platform {
    EngineHarness h;
    PlatformCrowd* crowd = nullptr;
    explicit Platform(std::uint64_t seed = 5) {
        // Seeded before the crowd exists, since the generator is shared and any earlier draw would
        // change who stands where.
        kv::Random::Shared().Seed(seed);
        kv::GameObject* station = h.Make("Station");
        kv::GameObject* o = h.Make("Crowd", station);
        o->transform().localPosition = kv::Vec3(3, 0.75f, 100);
        crowd = o->AddComponent<PlatformCrowd>();
        crowd->length = 40;
        crowd->depth = 2;
        crowd->Refill();  // with this platform's numbers
        h.Frames(1);
    }
    static std::vector<kv::Vec3> DoorsAt(std::initializer_list<float> zs) {
        std::vector<kv::Vec3> out;
        // Offsets are taken from the crowd's z of 100, so -16 means a door at z = 84.
        for (float z : zs) out.emplace_back(4.2f, 1.9f, 100 + z);
        return out;
    }
    // Steps frame by frame for `seconds`, keeping where each figure last stood while in sight.
    void Watch(double seconds, std::vector<kv::Vec3>& last) {
        last.resize(crowd->size());
        // Counts 60 frames to a second and drops any fraction. The position is noted before each
        // step, so a figure that vanishes during a step keeps the place it had just before it.
        for (int f = 0; f < int(seconds * 60); ++f) {
            for (std::size_t i = 0; i < crowd->size(); ++i)
                if (crowd->Figure(i)->activeSelf())
                    last[i] = crowd->Figure(i)->transform().position();
            h.Frames(1);
        }
    }
};

float FlatDistance(const kv::Vec3& a, const kv::Vec3& b) {
    // Height is left out because doors sit at y = 1.9 while people stand at 0.75.
    return glm::length(kv::Vec2(a.x - b.x, a.z - b.z));
}

TEST(PlatformCrowd, PeopleWaitUntilTheDoorsOpenThenBoardThroughTheNearestDoorBeforeTheyClose) {
    Platform p;
    // Stops here on a wrong count, because the checks below expect eight people.
    ASSERT_EQ(p.crowd->size(), 8u);
    std::vector<kv::Vec3> start;
    for (std::size_t i = 0; i < p.crowd->size(); ++i) {
        kv::GameObject* o = p.crowd->Figure(i);
        ASSERT_TRUE(o->activeSelf());
        const kv::Vec3 at = o->transform().position();
        EXPECT_NEAR(at.y, 0.75f, 1e-4f) << "on the platform's surface";
        EXPECT_LE(at.x, 3 - p.crowd->edgeGap + 1e-4f) << "back from the edge";
        EXPECT_GE(at.x, 3 - p.crowd->edgeGap - p.crowd->depth - 1e-4f);
        EXPECT_FALSE(o->GetComponent<kv::MeshRenderer>()->meshName.empty());
        start.push_back(at);
    }
    // Three seconds without a call to Board; the exact comparison that follows allows no drift at
    // all.
    p.h.Seconds(3);
    for (std::size_t i = 0; i < p.crowd->size(); ++i)
        EXPECT_EQ(p.crowd->Figure(i)->transform().position(), start[i]) << "nobody moves unbidden";

    const auto doors = Platform::DoorsAt({-16, -8, 0, 8, 16});
    p.crowd->Board(doors);
    EXPECT_EQ(p.crowd->CountIn(State::Boarding), 8) << "every door is within a short walk";
    std::vector<kv::Vec3> last;
    // The extra 0.05 s is three frames at 60 a second, a small margin for the last one to get in.
    p.Watch(p.crowd->boardSeconds + 0.05, last);
    EXPECT_EQ(p.crowd->CountIn(State::Gone), 8) << "all aboard before the doors close";
    for (std::size_t i = 0; i < p.crowd->size(); ++i) {
        EXPECT_FALSE(p.crowd->Figure(i)->activeSelf());
        // Works out the nearest door independently, from where each person stood before boarding;
        // on a tie the earlier door in the list wins.
        float nearest = 1e9f;
        const kv::Vec3* door = nullptr;
        for (const kv::Vec3& d : doors)
            if (FlatDistance(d, start[i]) < nearest) {
                nearest = FlatDistance(d, start[i]);
                door = &d;
            }
        // x = 3.6 is halfway between the platform edge at 3 and the door at 4.2. The y of 0 plays
        // no part, as FlatDistance ignores it.
        const kv::Vec3 doorway(3.6f, 0, door->z);  // over the edge, in the door's opening
        EXPECT_LT(FlatDistance(last[i], doorway), 0.15f)
            << "person " << i << " went in at its nearest door";
    }
}

TEST(PlatformCrowd, NobodyBoardsOnceTheDoorsCloseOrWithoutADoorInReach) {
    // Doors along the platform but out of reach make people leave, so none wait; doors 4.8 beyond
    // the edge, on the far side, leave all eight waiting.
    struct Case {
        const char* what;
        std::vector<kv::Vec3> doors;
        double closeAfter;  // seconds after the doors open; < 0: left open
        int waiting;        // still waiting once the doors open
    } cases[] = {
        {"doors shut a second after opening", Platform::DoorsAt({-16, -8, 0, 8, 16}), 1.0, 0},
        {"the train's doors all far along the platform", Platform::DoorsAt({300}), -1, 0},
        {"the doors open on the other side", {kv::Vec3(7.8f, 1.9f, 100)}, -1, 8},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A new platform for each case with the default seed, so every case begins with the same
        // crowd.
        Platform p;
        p.crowd->Board(c.doors);
        // Checked before any frame runs, so Board itself must decide who stays waiting.
        EXPECT_EQ(p.crowd->CountIn(State::Waiting), c.waiting);
        std::vector<kv::Vec3> last;
        if (c.closeAfter >= 0) {
            p.Watch(c.closeAfter, last);
            // No frame passes before the next checks, so this call must itself take everyone out
            // of Boarding.
            p.crowd->DoorsClosed();
            EXPECT_FALSE(p.crowd->doorsOpen());
            EXPECT_EQ(p.crowd->CountIn(State::Boarding), 0);
        }
        // A separate list from the one used before the doors closed, so it holds only where people
        // were seen during these eight seconds.
        std::vector<kv::Vec3> after;
        p.Watch(8, after);
        EXPECT_EQ(p.crowd->CountIn(State::Boarding), 0);
        // Adds up as 8 + 0 when everyone walks off and 0 + 8 when everyone keeps waiting.
        EXPECT_EQ(p.crowd->CountIn(State::Gone) + c.waiting, 8) << "none left standing";
        for (std::size_t i = 0; i < p.crowd->size(); ++i) {
            // Those still waiting have not left, so the position checks skip them; in the last
            // case that is all eight.
            if (p.crowd->StateOf(i) != State::Gone) continue;
            for (const kv::Vec3& d : c.doors)
                EXPECT_GT(FlatDistance(after[i], d), 1.0f)
                    << "person " << i << " boarded after all";
            // The limit is 3 - 2 - 2 = -1, two units behind the platform's depth measured from its
            // edge, so vanishing while still on the platform would fail.
            EXPECT_LT(after[i].x, 3 - p.crowd->depth - 2.f) << "off the back of the platform";
        }
    }
}

TEST(PlatformCrowd, ANewCrowdWaitsEachTimeAndTheSameSeedGivesTheSameOne) {
    // Puts places and mesh names into one text, so that two crowds can be compared with a single
    // string test.
    auto snapshot = [](const PlatformCrowd& c) {
        std::string s;
        for (std::size_t i = 0; i < c.size(); ++i) {
            const kv::Vec3 at = c.Figure(i)->transform().localPosition;
            s += std::to_string(at.x) + "," + std::to_string(at.z) + "," +
                 c.Figure(i)->GetComponent<kv::MeshRenderer>()->meshName + ";";
        }
        return s;
    };
    // Declared outside the block because they are compared again after the first platform is gone.
    std::string first, second;
    {
        Platform p(11);
        first = snapshot(*p.crowd);
        p.crowd->Board(Platform::DoorsAt({-16, -8, 0, 8, 16}));
        p.h.Seconds(6);
        ASSERT_EQ(p.crowd->CountIn(State::Gone), 8);
        p.crowd->Refill();
        EXPECT_EQ(p.crowd->CountIn(State::Waiting), 8);
        for (std::size_t i = 0; i < p.crowd->size(); ++i)
            EXPECT_TRUE(p.crowd->Figure(i)->activeSelf());
        second = snapshot(*p.crowd);
        // Refill goes on drawing without a new seed, so the second crowd must differ from the
        // first.
        EXPECT_NE(second, first) << "new people, not the same ones back";
        std::map<std::string, int> clothes;
        for (std::size_t i = 0; i < p.crowd->size(); ++i)
            ++clothes[p.crowd->Figure(i)->GetComponent<kv::MeshRenderer>()->meshName];
        EXPECT_GE(clothes.size(), 3u) << "a few different coats";
    }
    Platform again(11);
    EXPECT_EQ(snapshot(*again.crowd), first);
    again.crowd->Refill();
    // This crowd was refilled without boarding or waiting six seconds, yet must match. Boarding
    // and the passing of time therefore must not shift the random sequence that Refill draws from.
    EXPECT_EQ(snapshot(*again.crowd), second);
    // Its constructor seeds the shared generator again, so it has to come after the refill above
    // or that crowd would change.
    Platform other(12);
    EXPECT_NE(snapshot(*other.crowd), first);
}

}  // namespace
}  // namespace kovalane
