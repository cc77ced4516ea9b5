// The progress bar's markers between the start line and the finish.

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/physics/Rigidbody.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/race/PointerHandler.h"
#include "game/train/TrainMovementScript.h"
#include "support/EngineHarness.h"

namespace kovalane {
namespace {

struct Bar {
    kv::testing::EngineHarness h;
    PointerHandler* bar = nullptr;
    kv::GameObject* player = nullptr;
    kv::GameObject* opponent = nullptr;
    kv::Transform* finish = nullptr;

    Bar() {
        bar = h.Make("MapPanel")->AddComponent<PointerHandler>();
        bar->pointerToTravel = 600;
        bar->pointerPlayer = Marker("PlayerMarker", {20, 9});
        bar->pointerOpponent = Marker("OpponentMarker", {20, -9});
        player = Train("Player", {0, 0.8f, 80});
        opponent = Train("AIPlayer", {14, 0.8f, 80});
        finish = &h.Make("FinishPoint")->transform();
        // The trains stand at z 80, so the line measures 2080 - 80 = 2000.
        finish->setPosition({0, 0.8f, 2080});
        bar->finalPosition = finish;
    }
    // The marker is made as a child of the bar, so the bar must exist before this is called.
    kv::Image* Marker(const std::string& name, kv::Vec2 at) {
        kv::GameObject* o = h.Make(name, &bar->gameObject());
        o->AddComponent<kv::RectTransform>()->anchoredPosition = at;
        return o->AddComponent<kv::Image>();
    }
    // A race train's root stays where it was built; its engine body moves.
    kv::GameObject* Train(const std::string& name, kv::Vec3 at) {
        kv::GameObject* root = h.Make(name);
        root->transform().setPosition(at);
        kv::GameObject* engine = h.Make("Engine", root);
        auto* movement = root->AddComponent<TrainMovementScript>();
        // Switched off so that the engine stays where MoveEngine puts it, even when a test runs
        // frames.
        movement->setEnabled(false);
        movement->_EngineRigidBody = engine->AddComponent<kv::Rigidbody>();
        return root;
    }
    static void MoveEngine(kv::GameObject* train, kv::Vec3 to) {
        // The lookup is by name and must match the child that Train creates.
        train->FindChild("Engine")->transform().setPosition(to);
    }
    float X(kv::Image* marker) {
        return marker->GetComponent<kv::RectTransform>()->anchoredPosition.x;
    }
    float Y(kv::Image* marker) {
        return marker->GetComponent<kv::RectTransform>()->anchoredPosition.y;
    }
};

TEST(PointerHandler, MarkersFollowTheTrainsAlongTheLineOnly) {
    struct Case {
        const char* name;
        kv::Vec3 player, opponent;
        float playerX, opponentX;
    };
    // The bar starts at x 20 and is 600 long; the line is 2000 from start to finish.
    const std::vector<Case> cases = {
        {"both at the start", {0, 0.8f, 80}, {14, 0.8f, 80}, 20, 20},
        {"a quarter and a half", {0, 0.8f, 580}, {14, 0.8f, 1080}, 170, 320},
        {"sideways travel does not count", {-40, 0.8f, 580}, {60, 0.8f, 1080}, 170, 320},
        {"behind the start shows at the bar's start", {0, 0.8f, 30}, {14, 0.8f, 80}, 20, 20},
        {"past the finish shows at the bar's end", {0, 0.8f, 2600}, {14, 0.8f, 2080}, 620, 620},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Bar b;
        b.bar->_player = b.player;
        b.bar->_opponent = b.opponent;
        // Started while both trains are still at z 80; the engines move only afterwards, so the
        // measured length is that of the whole line.
        b.bar->StartToProcess();
        EXPECT_FLOAT_EQ(b.bar->totalDistance, 2000);
        Bar::MoveEngine(b.player, c.player);
        Bar::MoveEngine(b.opponent, c.opponent);
        b.bar->UpdateToProcess();
        // For z 580 the share is (580 - 80) / 2000 = 0.25, giving 20 + 0.25 * 600 = 170; z 1080
        // gives 0.5 and 320. Shares outside 0 to 1 are held at the ends, 20 and 620.
        EXPECT_NEAR(b.X(b.bar->pointerPlayer.get()), c.playerX, 1e-3);
        EXPECT_NEAR(b.X(b.bar->pointerOpponent.get()), c.opponentX, 1e-3);
        EXPECT_FLOAT_EQ(b.Y(b.bar->pointerPlayer.get()), 9);
        EXPECT_FLOAT_EQ(b.Y(b.bar->pointerOpponent.get()), -9);
    }
}

TEST(PointerHandler, TheBarKeepsItselfCurrentOnceStarted) {
    Bar b;
    b.bar->_player = b.player;
    b.bar->_opponent = b.opponent;
    b.bar->StartToProcess();
    Bar::MoveEngine(b.opponent, {14, 0.8f, 1080});
    // No direct UpdateToProcess call here: a single frame must be enough to move the marker.
    b.h.Frames(1);
    EXPECT_NEAR(b.X(b.bar->pointerOpponent.get()), 320, 1e-3);
}

TEST(PointerHandler, BeforeTheRaceTheMarkersStayWhereTheSceneLaidThem) {
    Bar b;
    b.bar->UpdateToProcess();  // no trains yet
    b.h.Frames(2);
    EXPECT_FLOAT_EQ(b.X(b.bar->pointerPlayer.get()), 20);
    EXPECT_FLOAT_EQ(b.X(b.bar->pointerOpponent.get()), 20);
    b.bar->_player = b.player;  // one train is not enough
    b.bar->UpdateToProcess();
    EXPECT_FLOAT_EQ(b.X(b.bar->pointerPlayer.get()), 20);
}

TEST(PointerHandler, AFinishLevelWithTheStartLeavesTheMarkersAtZeroInsteadOfNowhere) {
    Bar b;
    // Start and finish now share z 80, so the line has no length and a plain division by it would
    // give infinity or NaN. Progress must count as zero instead, which puts the marker at 20.
    b.finish->setPosition({0, 0.8f, 80});
    b.bar->_player = b.player;
    b.bar->_opponent = b.opponent;
    b.bar->StartToProcess();
    Bar::MoveEngine(b.player, {0, 0.8f, 500});
    b.bar->UpdateToProcess();
    const float x = b.X(b.bar->pointerPlayer.get());
    EXPECT_FALSE(std::isnan(x));
    EXPECT_FLOAT_EQ(x, 20);
}

}  // namespace
}  // namespace kovalane

namespace kovalane {
namespace {

// The finish lies at z -1920, again 2000 from the start but in the negative direction. The player
// has covered 80 - (-420) = 500, a quarter, so its marker is at 170. The opponent is 120 behind
// the start and must stay at 20; an unsigned distance would wrongly put it at 56.
TEST(PointerHandler, ALineRunningTheOtherWayMeasuresTowardsItsFinish) {
    Bar b;
    b.finish->setPosition({0, 0.8f, -1920});
    b.bar->_player = b.player;
    b.bar->_opponent = b.opponent;
    b.bar->StartToProcess();
    Bar::MoveEngine(b.player, {0, 0.8f, -420});    // a quarter of the way south
    Bar::MoveEngine(b.opponent, {14, 0.8f, 200});  // backed behind the start
    b.bar->UpdateToProcess();
    EXPECT_NEAR(b.X(b.bar->pointerPlayer.get()), 170, 1e-3);
    EXPECT_NEAR(b.X(b.bar->pointerOpponent.get()), 20, 1e-3);
}

}  // namespace
}  // namespace kovalane
