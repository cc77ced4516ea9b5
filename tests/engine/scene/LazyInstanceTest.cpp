// LazyInstance: the game's singletons find their component on first use and
// search again once it is gone (a scene load replaced it).
#include <gtest/gtest.h>

#include "engine/scene/LazyInstance.h"

namespace kv {
namespace {

// Drives one LazyInstance through misses, hits, destruction, an override and a change of world,
// with an empty component so that only the lookup matters. Get takes no world, so it depends on
// which one is current, and SetUp makes the fixture's world current before each test.
class LazyDirector : public Component {};

struct LazyInstanceTest : ::testing::Test {
    World world;
    LazyInstance<LazyDirector> instance;
    void SetUp() override { world.MakeCurrent(); }
};

TEST_F(LazyInstanceTest, FindsCachesAndSearchesAgainAfterDestruction) {
    EXPECT_EQ(instance.Get(), nullptr);
    GameObject* first = world.CreateObject("Director");
    LazyDirector* d1 = first->AddComponent<LazyDirector>();
    EXPECT_EQ(instance.Peek(), nullptr) << "Peek never searches";
    EXPECT_EQ(instance.Get(), d1);

    // A second one does not replace the cached first.
    LazyDirector* d2 = world.CreateObject("Director2")->AddComponent<LazyDirector>();
    EXPECT_EQ(instance.Get(), d1);

    world.Destroy(first);
    // Peek is checked only after the frame has ended, so the test asks nothing of the handle
    // between Destroy and EndFrame.
    world.EndFrame();
    EXPECT_EQ(instance.Peek(), nullptr);
    EXPECT_EQ(instance.Get(), d2);

    // The cached d2 goes with the scene here, so finding d3 takes a fresh search without any reset
    // call.
    world.DestroySceneObjects();
    LazyDirector* d3 = world.CreateObject("Director")->AddComponent<LazyDirector>();
    EXPECT_EQ(instance.Get(), d3);
}

TEST_F(LazyInstanceTest, InactiveOnesAreNotFoundAndSetOverrides) {
    GameObject* off = world.CreateObject("Off");
    LazyDirector* d = off->AddComponent<LazyDirector>();
    off->SetActive(false);
    EXPECT_EQ(instance.Get(), nullptr);
    instance.Set(d);
    EXPECT_EQ(instance.Get(), d) << "an explicit Set holds even while inactive";
    // Clearing forces the next Get to search. Otherwise the last check would pass on the cached d.
    instance.Set(nullptr);
    off->SetActive(true);
    EXPECT_EQ(instance.Get(), d);
}

TEST_F(LazyInstanceTest, SurvivesAFreshWorld) {
    LazyDirector* d1 = world.CreateObject("D")->AddComponent<LazyDirector>();
    EXPECT_EQ(instance.Get(), d1);
    {
        World fresh;
        fresh.MakeCurrent();
        EXPECT_EQ(instance.Get(), nullptr) << "the cached handle belongs to the other world";
        LazyDirector* d2 = fresh.CreateObject("D")->AddComponent<LazyDirector>();
        EXPECT_EQ(instance.Get(), d2);
    }
    world.MakeCurrent();
    EXPECT_EQ(instance.Get(), d1);
}

}  // namespace
}  // namespace kv
