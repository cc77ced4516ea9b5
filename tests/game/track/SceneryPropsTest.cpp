// Scenery props on a whole engine loop; trigger entries are handed to them
// the way physics delivers them.

#include <gtest/gtest.h>

#include "engine/core/Random.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/core/GameManager.h"
#include "game/core/GlobalVariables.h"
#include "game/track/ObjectDisableHandler.h"
#include "game/track/ParticleHandler.h"
#include "game/track/PrizeHandler.h"
#include "game/track/StationPointAnimation.h"
#include "game/track/dollerrotation.h"
#include "game/track/glowingA.h"
#include "support/EngineHarness.h"

namespace kovalane {
namespace {

using kv::testing::EngineHarness;

// Checks how roadside props react to trigger events handed straight to their handlers, or to
// simulated time passing. Scenery boots the harness with a train tagged TrainDriver, an untagged
// coach beneath it and an untagged car; a test then builds a prop, wraps one of those objects in
// an event and reads the result off the prop. The scene is rebuilt for each test, but the random
// service, GameManager::pathIndex and GlobalVariables are shared statics, so a test that depends
// on one sets it first.
struct Scenery {
    EngineHarness h;
    kv::GameObject* train;
    kv::GameObject* car;
    Scenery() {
        train = h.Make("Player-0");
        train->setTag("TrainDriver");
        h.Make("Coach_1", train);
        car = h.Make("Car");
    }
    kv::TriggerEvent From(kv::GameObject* o) {
        kv::TriggerEvent e;
        e.other = o;
        return e;
    }
    // Puts the trigger box on before the T, so the box is already there for any handler that looks
    // for it on its own object.
    template <class T>
    T* Volume(const char* name) {
        kv::GameObject* o = h.Make(name);
        o->AddComponent<kv::BoxCollider>()->isTrigger = true;
        return o->AddComponent<T>();
    }
};

TEST(SceneryProps, AGateVanishesWhenAnyPartOfTheTrainReachesIt) {
    Scenery s;
    auto* v = s.Volume<ObjectDisableHandler>("GateVolume");
    kv::GameObject* gate = s.h.Make("Gate");
    v->disableObject = gate;
    v->OnTriggerEnter(s.From(s.car));
    EXPECT_TRUE(gate->activeSelf());
    // Only the root Player-0 carries the tag, so the handler has to accept a part of the train
    // whose own tag was never set.
    v->OnTriggerEnter(s.From(s.train->FindChild("Coach_1")));
    EXPECT_FALSE(gate->activeSelf());
    EXPECT_FALSE(v->GetComponent<kv::BoxCollider>()->enabled());
}

TEST(SceneryProps, AnEffectVolumeTouchedFirstByACarIsSpent) {
    Scenery s;
    auto* v = s.Volume<ParticleHandler>("Sparks");
    kv::GameObject* effect = s.h.Make("Effect");
    effect->SetActive(false);
    // Both slots hold the same object, so the check below catches the effect whichever slot is
    // picked.
    v->particleObject = {effect, effect};
    v->OnTriggerEnter(s.From(s.car));
    EXPECT_FALSE(v->GetComponent<kv::BoxCollider>()->enabled());
    EXPECT_FALSE(effect->activeSelf());
}

TEST(SceneryProps, TheEffectFollowsTheThemeAndShowsSevenTimesInTen) {
    Scenery s;
    kv::GameObject* profile = s.h.Make("Profile");
    auto* gm = profile->AddComponent<GameManager>();
    struct Case {
        int theme;
        int effect;  // which of the two shows, -1 none
    } cases[] = {{0, 0}, {1, 0}, {3, 0}, {2, 1}, {4, -1}};
    for (const Case& c : cases) {
        gm->themesIndex = c.theme;
        kv::Random::Shared().Seed(42);
        int shown[2] = {0, 0};
        for (int i = 0; i < 200; ++i) {
            // Every round gets a fresh volume and two hidden effects, because an effect shown in
            // one round stays active and would be counted again in the next.
            auto* v = s.Volume<ParticleHandler>("Sparks");
            kv::GameObject* a = s.h.Make("A");
            kv::GameObject* b = s.h.Make("B");
            a->SetActive(false);
            b->SetActive(false);
            v->particleObject = {a, b};
            v->OnTriggerEnter(s.From(s.train));
            shown[0] += a->activeSelf();
            shown[1] += b->activeSelf();
        }
        if (c.effect < 0) {
            EXPECT_EQ(shown[0] + shown[1], 0) << c.theme;
        } else {
            // The index 1 - effect is the other slot: a case expecting effect 0 requires shown[1]
            // to be zero, and the reverse for effect 1.
            EXPECT_EQ(shown[1 - c.effect], 0) << c.theme;
            // Seven in ten of 200 rounds is 140. The standard deviation is about 6.5, so the
            // limits of 120 and 160 leave roughly three deviations on either side.
            EXPECT_GT(shown[c.effect], 120) << c.theme;
            EXPECT_LT(shown[c.effect], 160) << c.theme;
        }
    }
}

// A welcome on the platform is scenery: whether it shows never moves the
// shared service, so the line ahead is laid the same with or without it.
TEST(SceneryProps, TheEffectsChanceLeavesTheSharedRandomServiceAlone) {
    Scenery s;
    kv::Random::Shared().Seed(7);
    // A private generator with the same seed yields the number the shared one gives next if nobody
    // has drawn from it. A single draw inside the trigger would shift the sequence and break the
    // final comparison.
    const std::uint64_t untouched = kv::Random(7).NextU64();
    auto* v = s.Volume<ParticleHandler>("Sparks");
    kv::GameObject* a = s.h.Make("A");
    v->particleObject = {a, a};
    v->OnTriggerEnter(s.From(s.train));
    EXPECT_EQ(kv::Random::Shared().NextU64(), untouched);
}

TEST(SceneryProps, TheStationMarkerPulsesBetweenItsColours) {
    Scenery s;
    kv::GameObject* marker = s.h.Make("Marker");
    // Kept inactive during set-up, so the animation first runs with its target colour, its
    // duration and the mesh's starting red already in place.
    marker->SetActive(false);
    auto* mesh = marker->AddComponent<kv::MeshRenderer>();
    mesh->color = {1, 0, 0, 1};
    auto* p = marker->AddComponent<StationPointAnimation>();
    p->_ToColor = {0, 0, 1, 1};
    p->_Time = 0.5f;
    marker->SetActive(true);
    // One leg lasts _Time, so half a second reaches blue and the next half second returns to red.
    s.h.Seconds(0.5);
    EXPECT_NEAR(mesh->color.b, 1.f, 0.05f);
    s.h.Seconds(0.5);
    EXPECT_NEAR(mesh->color.r, 1.f, 0.05f);
}

TEST(SceneryProps, ABlinkingIconSwapsColoursOnItsTimer) {
    Scenery s;
    kv::GameObject* icon = s.h.Make("Icon");
    auto* image = icon->AddComponent<kv::Image>();
    auto* g = icon->AddComponent<glowingA>();
    g->_color1 = {1, 0, 0, 1};
    g->_color2 = {0, 1, 0, 1};
    // The checks straddle the swap: nothing has changed at 0.45 s, the second colour is up by 0.55
    // s and the first is back by 1.05 s.
    s.h.Seconds(0.45);
    EXPECT_EQ(g->colorTag, 0);
    s.h.Seconds(0.1);
    EXPECT_EQ(g->colorTag, 1);
    EXPECT_EQ(image->color, kv::Color(0, 1, 0, 1));
    s.h.Seconds(0.5);
    EXPECT_EQ(image->color, kv::Color(1, 0, 0, 1));
}

TEST(SceneryProps, ACoinSpinsTwentyDegreesASecond) {
    Scenery s;
    kv::GameObject* coin = s.h.Make("Coin");
    coin->AddComponent<dollerrotation>();
    s.h.Seconds(1.0);
    float y = coin->transform().eulerAngles().y;
    // Folds the angle into -180 to 180, so a reading of 340 becomes -20 and can be compared with
    // the expected turn.
    if (y > 180) y -= 360;
    EXPECT_NEAR(y, -20.f, 0.5f);
}

TEST(SceneryProps, ThePrizeCardShowsTheTrainAndThePrizeOfTheTierPaidFor) {
    Scenery s;
    auto* gm = s.h.Make("Profile")->AddComponent<GameManager>();
    gm->Prize = {500, 1000, 2000};
    // The tier indexes Prize, so 2 selects 2000, and the selected train 1 picks the second entry
    // of trainsTexture, which is blue.
    GameManager::pathIndex = 2;
    GlobalVariables::i_CurrentTrainSelected = 1;
    kv::GameObject* picture = s.h.Make("Picture");
    auto* image = picture->AddComponent<kv::Image>();
    kv::GameObject* card = s.h.Make("Card");
    card->SetActive(false);
    auto* text = card->AddComponent<kv::Text>();
    auto* prize = card->AddComponent<PrizeHandler>();
    prize->player = image;
    prize->trainsTexture = {{1, 0, 0, 1}, {0, 0, 1, 1}};
    card->SetActive(true);
    s.h.Frames(1);
    EXPECT_EQ(text->text, "2000");
    EXPECT_EQ(image->color, kv::Color(0, 0, 1, 1));
}

}  // namespace
}  // namespace kovalane
