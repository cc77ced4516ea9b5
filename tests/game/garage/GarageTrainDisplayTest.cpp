// A train on show: the template's copy keeps what draws it and loses what
// drives, rolls or collides; without the template the stand-in stays.

#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "game/garage/CenterBaseRotation.h"
#include "game/garage/GarageTrainDisplay.h"
#include "game/train/SteamSmoke.h"
#include "support/EngineHarness.h"

namespace kovalane {
namespace {

using kv::testing::EngineHarness;

const std::string kFixture = std::string(KV_TESTS_DIR) + "/game/garage/fixtures/content";

struct Stand {
    kv::GameObject* root;
    kv::GameObject* standIn;
    GarageTrainDisplay* display;
};

// The root is switched off before the component goes on and comes back on only after prefab,
// placeholder and position are set, so the display first becomes active with its fields filled.
Stand MakeStand(EngineHarness& h, const std::string& prefab) {
    kv::GameObject* root = h.Make("Stand_0");
    root->SetActive(false);
    root->setLayer(8);
    kv::GameObject* standIn = h.Make("Train", root);
    standIn->AddComponent<kv::MeshRenderer>();
    auto* display = root->AddComponent<GarageTrainDisplay>();
    display->prefab = prefab;
    display->placeholder = standIn;
    display->position = {0, 0.4f, 0};
    root->SetActive(true);
    return {root, standIn, display};
}

TEST(GarageTrainDisplay, ShowsTheTemplateWithOnlyWhatDrawsIt) {
    EngineHarness h(kFixture);
    Stand s = MakeStand(h, "trains/Mini");
    h.Frames(2);
    kv::GameObject* copy = s.display->display.get();
    ASSERT_NE(copy, nullptr);
    EXPECT_TRUE(copy->activeInHierarchy());
    EXPECT_FALSE(s.standIn->activeSelf());
    EXPECT_EQ(copy->FindChild("Engine")->layer(), 8);
    EXPECT_NEAR(copy->transform().localEulerAngles().y, 180, 1e-3);
    EXPECT_EQ(copy->GetComponentsInChildren<kv::MeshRenderer>().size(), 2u);
    EXPECT_TRUE(copy->GetComponentsInChildren<kv::Rigidbody>(true).empty());
    EXPECT_TRUE(copy->GetComponentsInChildren<CenterBaseRotation>(true).empty());
    // The pose is taken after the copy has settled and compared exactly a second later, so even a
    // slow drift or turn fails the test.
    const kv::Vec3 stood = copy->FindChild("Engine")->transform().position();
    const kv::Quat turned = copy->transform().localRotation;
    h.Seconds(1);
    EXPECT_EQ(copy->FindChild("Engine")->transform().position(), stood);
    EXPECT_EQ(copy->transform().localRotation, turned);
}

TEST(GarageTrainDisplay, AParkedSteamEngineKeepsItsChimneySmokingOnTheStandsLayer) {
    EngineHarness h(kFixture);
    Stand s = MakeStand(h, "trains/Steamy");
    h.Seconds(3);
    kv::GameObject* copy = s.display->display.get();
    ASSERT_NE(copy, nullptr);
    const auto smokes = copy->GetComponentsInChildren<SteamSmoke>();
    ASSERT_EQ(smokes.size(), 1u);
    EXPECT_GT(smokes[0]->puffsMade(), 0);  // idling: no drive, no body, still a puff or two
    for (kv::GameObject* puff : smokes[0]->gameObject().children()) EXPECT_EQ(puff->layer(), 8);
}

TEST(GarageTrainDisplay, WithoutTheTemplateTheStandInStaysAndNothingIsLogged) {
    EngineHarness h(kFixture);
    // The mark is taken before the stand is built, so an error logged while building it counts as
    // well.
    const std::size_t mark = kv::Log::TotalLines();
    Stand s = MakeStand(h, "trains/Train_9");
    h.Frames(2);
    EXPECT_EQ(s.display->display.get(), nullptr);
    EXPECT_TRUE(s.standIn->activeInHierarchy());
    EXPECT_EQ(s.root->children().size(), 1u);
    for (const kv::LogLine& line : kv::Log::LinesSince(mark))
        EXPECT_NE(line.level, kv::LogLevel::Error) << line.text;
}

}  // namespace
}  // namespace kovalane
