// Junctions on real rails: the points decide which branch a train's wheel
// bodies run onto; the arrows beside them show the way.

#include <gtest/gtest.h>

#include <string>

#include "TrackFixture.h"
#include "engine/core/Value.h"
#include "engine/physics/RailTrack.h"
#include "engine/physics/RailWheel.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/MeshRenderer.h"
#include "game/track/TrackChangeHandler.h"
#include "game/track/TrackChangerIndicator.h"

namespace kovalane::track_testing {
namespace {

// The collider is added before the track, and only for a branch that the points open and close. A
// layout that fails to load is reported without stopping the test, and the track is returned
// either way.
kv::RailTrack* Lay(kv::GameObject* o, const std::string& layout, bool withSwitch) {
    std::string error;
    std::vector<std::string> errors;
    if (withSwitch) o->AddComponent<kv::BoxCollider>();
    auto* track = o->AddComponent<kv::RailTrack>();
    EXPECT_TRUE(track->SetLayout(kv::Value::ParseJson(layout, &error), &errors)) << error;
    return track;
}

// A stem running north to z = 60 where the line splits: the default route
// bends right, the branch bends left.
struct JunctionScene : TrackScene {
    TrackChangeHandler* junction = nullptr;
    kv::GameObject* straightRoute = nullptr;
    kv::GameObject* branchRoute = nullptr;
    kv::GameObject* signBoard = nullptr;
    std::vector<kv::Rigidbody*> bodies;

    JunctionScene() {
        // The stem ends at (0,0,60) with heading 0, and both bends start at that same point and
        // heading. Change one layout and the others must follow, or the rails no longer meet.
        Lay(h.Make("Stem"),
            R"({"start":[0,0,0],"heading":0,"pieces":[{"kind":"straight","length":60}]})", false);
        kv::GameObject* j = h.Make("Junction");
        straightRoute = h.Make("CurrentTrack", j);
        branchRoute = h.Make("NewTrack", j);
        // A positive angle bends towards +x, which the tests call right, and a negative one
        // towards -x.
        Lay(h.Make("RightBend", straightRoute),
            R"({"start":[0,0,60],"heading":0,"pieces":[{"kind":"arc","radius":120,"angle":40}]})",
            true);
        Lay(h.Make("LeftBend", branchRoute),
            R"({"start":[0,0,60],"heading":0,"pieces":[{"kind":"arc","radius":120,"angle":-40}]})",
            true);
        // It is made after LeftBend, so the bend stays the first child, which Open relies on. It
        // also makes the handler cope with a route child that has nothing to enable or disable.
        signBoard = h.Make("SignBoard", branchRoute);  // a child without a collider
        junction = j->AddComponent<TrackChangeHandler>();
        junction->_CurrentTrack = &straightRoute->transform();
        junction->_NewTrack = &branchRoute->transform();
    }
    // Puts three cars on the stem at z = 20, 14 and 8, all short of the split at 60, so the points
    // decide where each one goes. The train stays inactive until its cars are complete, and speed
    // is given only after two frames.
    void PlaceTrain() {
        kv::GameObject* train = h.Make("AITrain");
        train->SetActive(false);
        for (int i = 0; i < 3; ++i) {
            kv::GameObject* o = h.Make("Car_" + std::to_string(i), train);
            o->transform().localPosition = kv::Vec3(0, 0, 20 - 6.f * i);
            auto* b = o->AddComponent<kv::Rigidbody>();
            // Without drag the cars keep roughly their 12 m/s, which the distance reckoned in the
            // branch test depends on.
            b->drag = 0;
            o->AddComponent<kv::RailWheel>()->radius = 0;  // carried: coasts freely
            bodies.push_back(b);
        }
        train->SetActive(true);
        h.Frames(2);  // on the rails
        for (kv::Rigidbody* b : bodies) b->setVelocity(kv::Vec3(0, 0, 12));
    }
    // Reads a route's state from the collider of its first child. That child must have a
    // BoxCollider, since the pointer is used unchecked.
    static bool Open(kv::GameObject* route) {
        return route->children().front()->GetComponent<kv::BoxCollider>()->enabled();
    }
};

TEST(Junctions, TheTrainFollowsThePointsOntoTheMatchingBranch) {
    struct Case {
        const char* name;
        bool thrown;
        float side;  // +1 right of the stem, -1 left
    };
    for (const Case& c : {Case{"default route", false, +1}, Case{"branch", true, -1}}) {
        SCOPED_TRACE(c.name);
        // A fresh scene for each case, so points thrown in one case cannot carry over into the
        // next.
        JunctionScene s;
        s.h.Frames(1);  // the scene start puts the points on the default route
        EXPECT_TRUE(JunctionScene::Open(s.straightRoute));
        EXPECT_FALSE(JunctionScene::Open(s.branchRoute));
        // The points are set before the train exists, so no car can pass the split on the old
        // route.
        if (c.thrown) s.junction->OnChangeTrackClick();
        s.PlaceTrain();
        // At 12 m/s, 9 s covers 108 m. The last car, from z = 8, ends about 56 m into the bend and
        // the first about 68 m. The arc is about 84 m long (120 m radius, 40 degrees), so a longer
        // run would take the cars off its end.
        s.h.Seconds(9);  // about 100 m: every car well into the bend
        for (kv::Rigidbody* b : s.bodies) {
            const kv::Vec3 p = b->transform().position();
            EXPECT_TRUE(b->IsOnRail());
            EXPECT_GT(p.z, 65.f);
            // Multiplying by the side lets one bound serve both cases: on the left branch x is
            // negative, and times -1 it becomes positive.
            EXPECT_GT(p.x * c.side, 3.f) << b->gameObject().name();
        }
    }
}

TEST(Junctions, ThrowingIsOneWayUntilReset) {
    JunctionScene s;
    s.h.Frames(1);
    s.junction->OnChangeTrackClick();
    // A throw also records the junction's object in the game manager, where other code can find
    // which junction was changed.
    EXPECT_EQ(s.gm->PathChanger_obj.get(), &s.junction->gameObject());
    EXPECT_FALSE(JunctionScene::Open(s.straightRoute));
    EXPECT_TRUE(JunctionScene::Open(s.branchRoute));
    s.junction->OnChangeTrackClick();  // already on the branch: nothing changes
    EXPECT_FALSE(JunctionScene::Open(s.straightRoute));
    EXPECT_TRUE(JunctionScene::Open(s.branchRoute));
    s.junction->OnResetChangeTrack();
    EXPECT_TRUE(JunctionScene::Open(s.straightRoute));
    EXPECT_FALSE(JunctionScene::Open(s.branchRoute));
}

TEST(Junctions, AJunctionMissingARouteDoesNothing) {
    JunctionScene s;
    s.h.Frames(1);
    // The route is taken away after the first frame, when the default points are already set. The
    // click must then leave the open route open and record no junction, instead of doing half of
    // the change.
    s.junction->_NewTrack = nullptr;
    s.junction->OnChangeTrackClick();
    EXPECT_TRUE(JunctionScene::Open(s.straightRoute));
    EXPECT_EQ(s.gm->PathChanger_obj.get(), nullptr);
}

// A board with three arrows next to a trigger zone on the same object. Setup happens inside the
// callback given to Make, and one frame then runs so that the board can pick its arrow.
struct ArrowBoard {
    EngineHarness h;
    TrackChangerIndicator* board = nullptr;
    std::array<kv::MeshRenderer*, 3> arrows{};

    ArrowBoard(eTRIGGER_STATE kind, eDIRECTION_TO_CHANGE direction) {
        board = Make<TrackChangerIndicator>(h, "StartVolume", [&](TrackChangerIndicator& b) {
            auto* zone = b.gameObject().AddComponent<TriggerPropertiesForTrain>();
            zone->mTriggerState = kind;
            zone->mDirection = direction;
            for (int i = 0; i < 3; ++i) {
                kv::GameObject* a = h.Make("Arrow_" + std::to_string(i), &b.gameObject());
                // All arrows start at x = 0.5. The lit one is expected at x = -0.2 with y and z
                // unchanged, so position tells it apart as well as colour.
                a->transform().localPosition = kv::Vec3(0.5f, 1, 2);
                arrows[i] = a->AddComponent<kv::MeshRenderer>();
                // Renderers start disabled, so an enabled one was switched on by the board.
                arrows[i]->setEnabled(false);
                b._PathIndicator[i] = &a->transform();
                // Each arrow gets its own shade, 0.1, 0.2 or 0.3, so a material taken from the
                // wrong index fails the colour comparison.
                b._RedMaterial[i] = kv::Color(0.1f * (i + 1), 0, 0, 1);
                b._GreenMaterial[i] = kv::Color(0, 0.1f * (i + 1), 0, 1);
            }
            b._color1 = kv::Color(0, 1, 0, 1);
            b._color2 = kv::Color(1, 1, 0, 1);
        });
        h.Frames(1);
    }
    // Gives the index of the lit arrow, -1 when none is lit and 99 when more than one is. Once at
    // 99 it stays there, so a third lit arrow cannot turn it back into a valid index.
    int Lit() const {
        int lit = -1;
        for (int i = 0; i < 3; ++i)
            if (arrows[i]->enabled()) lit = lit == -1 ? i : 99;
        return lit;
    }
};

TEST(Junctions, TheArrowOfTheZonesDirectionIsLit) {
    struct Case {
        eTRIGGER_STATE kind;
        eDIRECTION_TO_CHANGE direction;
        int lit;
    };
    // Arrow 0 stands for no change, 1 for left and 2 for right. A disabled zone lights nothing
    // whatever its direction, and neither does a direction outside the enum, here 7.
    for (const Case& c :
         {Case{eTRIGGER_STATE::DirectionChangeEnable, eDIRECTION_TO_CHANGE::Left, 1},
          Case{eTRIGGER_STATE::DirectionChangeEnable, eDIRECTION_TO_CHANGE::Right, 2},
          Case{eTRIGGER_STATE::DirectionChangeEnable, eDIRECTION_TO_CHANGE::None, 0},
          Case{eTRIGGER_STATE::DirectionChangeDisable, eDIRECTION_TO_CHANGE::Left, -1},
          Case{eTRIGGER_STATE::DirectionChangeEnable, static_cast<eDIRECTION_TO_CHANGE>(7), -1}}) {
        SCOPED_TRACE(static_cast<int>(c.direction));
        ArrowBoard b(c.kind, c.direction);
        EXPECT_EQ(b.Lit(), c.lit);
        for (int i = 0; i < 3; ++i) {
            const kv::Vec3 p = b.board->_PathIndicator[i].get()->localPosition;
            if (i == c.lit) {
                EXPECT_EQ(b.arrows[i]->color, b.board->_GreenMaterial[i]);
                EXPECT_EQ(p, kv::Vec3(-0.2f, 1, 2));
            } else {
                EXPECT_EQ(b.arrows[i]->color, b.board->_RedMaterial[i]);
                EXPECT_EQ(p, kv::Vec3(0.5f, 1, 2));
            }
        }
        if (c.lit < 0) {
            // Long enough for two half-second blinks, so a timer left running without a lit arrow
            // would have had time to change the tag.
            b.h.Seconds(1.2);
            EXPECT_EQ(b.board->colorTag, 0);  // nothing blinks
        }
    }
}

// The arrow keeps its green material until the first blink, then alternates: _color2 at 0.55 s,
// _color1 at 1.05 s, _color2 at 1.55 s. The samples lie about 0.05 s off each change so that frame
// timing does not decide the result.
TEST(Junctions, TheLitArrowBlinksEveryHalfSecondAndSettlesWhenHidden) {
    ArrowBoard b(eTRIGGER_STATE::DirectionChangeEnable, eDIRECTION_TO_CHANGE::Right);
    kv::MeshRenderer* lit = b.arrows[2];
    b.h.Seconds(0.45);
    EXPECT_EQ(lit->color, b.board->_GreenMaterial[2]);
    b.h.Seconds(0.1);
    EXPECT_EQ(lit->color, b.board->_color2);
    b.h.Seconds(0.5);
    EXPECT_EQ(lit->color, b.board->_color1);
    b.h.Seconds(0.5);
    EXPECT_EQ(lit->color, b.board->_color2);
    // Hidden while it shows _color2, so finding _color1 afterwards proves that hiding reset the
    // colour.
    b.board->gameObject().SetActive(false);  // the run controller hides it after the switch
    EXPECT_EQ(lit->color, b.board->_color1);
}

}  // namespace
}  // namespace kovalane::track_testing
