// Copies of live trees and of prefab files: everything registered is copied,
// references inside the copy move to the copies, references outside stay,
// and the copy's components see their copied fields in OnCreate.

#include <gtest/gtest.h>

#include "engine/scene/GameObject.h"
#include "engine/scene/Prefabs.h"
#include "engine/scene/Transform.h"
#include "fixtures/LoaderFixture.h"

namespace kvtest {
namespace {

using kv::GameObject;

// A train of two cars whose links point inside the tree and out of it.
struct TrainTree {
    // The struct keeps bare pointers and frees nothing, so the world passed in must outlive it.
    // Each test therefore declares its host before its train.
    explicit TrainTree(kv::World& world) {
        // The camera gets no parent, so it lies outside the tree under root. A link to it must
        // come through a copy unchanged.
        outside = world.CreateObject("Camera");
        root = world.CreateObject("Train");
        root->setTag("Player");
        root->setLayer(5);
        root->transform().localPosition = {1, 2, 3};
        root->transform().setLocalEulerAngles({0, 45, 0});
        probe = root->AddComponent<LoaderProbe>();
        // The fields are set only after AddComponent has returned. A copy that came alive first
        // and was filled in afterwards would not show 8 in its countAtCreate.
        probe->count = 8;
        probe->label = "express";
        probe->stops = {4, 5};
        car = world.CreateObject("Car", root);
        car->transform().localScale = {1, 2, 1};
        auto* doors = car->AddComponent<LoaderDoors>();
        doors->isOpen = true;
        // The component's own switch is apart from the object's active flag, which is set on the
        // spare below. A copy has to carry both.
        doors->setEnabled(false);
        spare = world.CreateObject("Spare", root);
        spare->SetActive(false);
        auto* derived = spare->AddComponent<LoaderDerivedProbe>();
        derived->baseValue = 6;
        derived->ownValue = 7;
        // The links come last because they need the car, the probe and the spare to exist already.
        links = root->AddComponent<LoaderLinks>();
        links->target = car;
        links->probe = probe;
        // One entry points out of the tree and one into it, in this order. The reference test
        // checks them by index.
        links->many = {kv::Ref<GameObject>(outside), kv::Ref<GameObject>(spare)};
    }
    GameObject* outside;
    GameObject* root;
    GameObject* car;
    GameObject* spare;
    LoaderProbe* probe;
    LoaderLinks* links;
};

TEST(PrefabTest, InstantiateCopiesTheWholeTreeWithEveryRegisteredField) {
    SceneHost host(LoaderFixtureContent());
    TrainTree train(host.world);
    GameObject* copy = kv::Instantiate(*train.root);
    ASSERT_NE(copy, nullptr);
    ASSERT_NE(copy, train.root);
    EXPECT_EQ(copy->name(), "Train");
    EXPECT_EQ(copy->tag(), "Player");
    EXPECT_EQ(copy->layer(), 5);
    EXPECT_EQ(copy->parent(), nullptr);
    EXPECT_EQ(copy->transform().localPosition, kv::Vec3(1, 2, 3));
    // The angle is compared within 0.001, so rounding on the way to and from Euler angles does not
    // fail the test.
    EXPECT_NEAR(copy->transform().localEulerAngles().y, 45, 1e-3);

    auto* probe = copy->GetComponent<LoaderProbe>();
    ASSERT_NE(probe, nullptr);
    EXPECT_NE(probe, train.probe);
    EXPECT_EQ(probe->countAtCreate, 8) << "fields are copied before the copy comes alive";
    EXPECT_EQ(probe->labelAtCreate, "express");
    EXPECT_EQ(probe->stops, (std::vector<int>{4, 5}));

    GameObject* car = copy->FindChild("Car");
    ASSERT_NE(car, nullptr);
    EXPECT_EQ(car->transform().localScale, kv::Vec3(1, 2, 1));
    auto* doors = car->GetComponent<LoaderDoors>();
    EXPECT_TRUE(doors->isOpen);
    EXPECT_FALSE(doors->enabled());

    GameObject* spare = copy->FindChild("Spare");
    ASSERT_NE(spare, nullptr);
    EXPECT_FALSE(spare->activeSelf());
    auto* derived = spare->GetComponent<LoaderDerivedProbe>();
    ASSERT_NE(derived, nullptr);
    EXPECT_EQ(derived->baseValue, 6) << "fields of the base type are copied too";
    EXPECT_EQ(derived->ownValue, 7);
}

// The car's parent stands at (1, 2, 3) and is turned, so the car's local (0, 0, 4) is not its
// world position; its height, for one, is 2 and not 0. A copy without a parent must take over the
// world position to stay in the same place.
TEST(PrefabTest, ACopyPlacedUnderAParentKeepsTheLocalPoseAndARootCopyTheWorldPose) {
    SceneHost host(LoaderFixtureContent());
    TrainTree train(host.world);
    train.car->transform().localPosition = {0, 0, 4};
    GameObject* loose = kv::Instantiate(*train.car);
    ASSERT_EQ(loose->parent(), nullptr);
    const kv::Vec3 expected = train.car->transform().position();
    const kv::Vec3 got = loose->transform().position();
    EXPECT_NEAR(got.x, expected.x, 1e-4);
    EXPECT_NEAR(got.y, expected.y, 1e-4);
    EXPECT_NEAR(got.z, expected.z, 1e-4);

    GameObject* yard = host.world.CreateObject("Yard");
    yard->transform().localPosition = {100, 0, 0};
    GameObject* placed = kv::Instantiate(*train.car, yard);
    // With a parent given, the local numbers are kept and the place in the world follows the new
    // parent. Under a yard at x = 100 the copy lands at (100, 0, 4), away from the original car.
    EXPECT_EQ(placed->transform().localPosition, kv::Vec3(0, 0, 4));
}

TEST(PrefabTest, ReferencesInsideTheCopyPointAtTheCopiesAndOutsideOnesStay) {
    SceneHost host(LoaderFixtureContent());
    TrainTree train(host.world);
    GameObject* copy = kv::Instantiate(*train.root);
    auto* links = copy->GetComponent<LoaderLinks>();
    // These checks compare addresses, so a link still aimed at the original car would fail even
    // though both cars look alike.
    EXPECT_EQ(links->target.get(), copy->FindChild("Car"));
    EXPECT_EQ(links->probe.get(), copy->GetComponent<LoaderProbe>());
    ASSERT_EQ(links->many.size(), 2u);
    EXPECT_EQ(links->many[0].get(), train.outside);
    EXPECT_EQ(links->many[1].get(), copy->FindChild("Spare"));
    // The link was already there when the copy's component was created, so references are moved
    // over before the copy comes alive and not patched in later.
    EXPECT_TRUE(links->targetSetAtCreate);
    // The original is untouched.
    EXPECT_EQ(train.links->target.get(), train.car);
    EXPECT_EQ(train.links->probe.get(), train.probe);
}

TEST(PrefabTest, ACopyUnderAnInactiveParentWaitsForItsParent) {
    SceneHost host(LoaderFixtureContent());
    TrainTree train(host.world);
    GameObject* shed = host.world.CreateObject("Shed");
    shed->SetActive(false);
    GameObject* copy = kv::Instantiate(*train.root, shed);
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->parent(), shed);
    // The copy keeps its own switch on. Only the shed above it makes it inactive in the hierarchy,
    // so switching the shed on is enough to wake it.
    EXPECT_TRUE(copy->activeSelf());
    EXPECT_FALSE(copy->activeInHierarchy());
    auto* probe = copy->GetComponent<LoaderProbe>();
    EXPECT_FALSE(probe->created) << "nothing under a switched-off parent comes alive";
    shed->SetActive(true);
    // No frame runs in between: the components are created within the SetActive call itself.
    EXPECT_TRUE(probe->created);
    EXPECT_EQ(probe->countAtCreate, 8);
}

TEST(PrefabTest, InstantiatePrefabBuildsTheFileUnderAParent) {
    SceneHost host(LoaderFixtureContent());
    GameObject* depot = host.world.CreateObject("Depot");
    std::string error;
    GameObject* wagon = kv::InstantiatePrefab("trains/Wagon", depot, &error);
    ASSERT_NE(wagon, nullptr) << error;
    EXPECT_EQ(wagon->parent(), depot);
    EXPECT_EQ(wagon->Path(), "Depot/Wagon");
    // The test sets no count, so the 3 comes from the prefab file and was in place at creation.
    EXPECT_EQ(wagon->GetComponent<LoaderProbe>()->countAtCreate, 3);
    EXPECT_EQ(wagon->GetComponent<LoaderLinks>()->target.get(), wagon->FindChild("Body/Door_1"));
    // A second copy is independent of the first, from the cached document.
    GameObject* second = kv::InstantiatePrefab("trains/Wagon");
    ASSERT_NE(second, nullptr);
    // Each copy's link leads to its own door. If building the first wagon had altered the cached
    // document, this could point into the wrong tree.
    EXPECT_EQ(second->GetComponent<LoaderLinks>()->target.get(), second->FindChild("Body/Door_1"));
}

TEST(PrefabTest, ABadOrUnknownPrefabGivesNothingAndSaysWhy) {
    TempContent content(
        {{"scenes.json", R"({"scenes": []})"},
         {"prefabs/Bad.json",
          R"({"name": "Bad", "root": {"name": "Bad", "children": [{"name": "X", "scale": 1}]}})"}});
    SceneHost host(content.root());
    // The count is taken once the host stands, so that the comparison at the end covers only what
    // the two failed calls left behind.
    const std::size_t before = host.world.ObjectCount();
    std::string error;
    EXPECT_EQ(kv::InstantiatePrefab("Bad", nullptr, &error), nullptr);
    EXPECT_NE(
        error.find(
            "content/prefabs/Bad.json: Bad/X: \"scale\": expected an array of 3 numbers, got 1"),
        std::string::npos)
        << error;
    EXPECT_EQ(kv::InstantiatePrefab("Nope", nullptr, &error), nullptr);
    EXPECT_NE(error.find("content/prefabs/Nope.json: file not found"), std::string::npos) << error;
    // Objects thrown away are freed at the end of a frame, so the count is only meaningful after
    // this call.
    host.world.EndFrame();
    EXPECT_EQ(host.world.ObjectCount(), before) << "a failed copy leaves nothing behind";
}

}  // namespace
}  // namespace kvtest
