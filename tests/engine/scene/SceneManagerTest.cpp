// Scene changes: a load takes effect at the end of the frame, survivors stay,
// the rest of the old scene goes, a scene that fails keeps the old one whole,
// and an asynchronous load reports growing progress over several frames.

#include <gtest/gtest.h>

#include <algorithm>

#include "engine/app/internal/SceneFade.h"
#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Prefabs.h"
#include "fixtures/LoaderFixture.h"

namespace kvtest {
namespace {

using kv::GameObject;

// Searches the whole list of events the fixture components have recorded. Checks that an event is
// absent only hold if the list does not still carry events from an earlier test.
bool Saw(const std::string& event) {
    const auto& e = LoaderEvents();
    return std::find(e.begin(), e.end(), event) != e.end();
}

TEST(SceneManagerTest, InitialiseAcceptsTheFixtureContent) {
    SceneHost host(LoaderFixtureContent());
    std::string error;
    EXPECT_TRUE(host.scenes.Initialise(&error)) << error;
    EXPECT_EQ(host.scenes.SceneCount(), 2);
    EXPECT_EQ(host.library.SceneIndex("Beta"), 1);
    // The files are read and checked, yet no object of theirs appears in the world that the game
    // will use.
    EXPECT_EQ(host.world.ObjectCount(), 0u) << "checking builds nothing into the game's world";
}

TEST(SceneManagerTest, InitialiseListsEveryBadFileOnItsOwnLine) {
    TempContent content(
        {{"scenes.json", R"({"scenes": ["Alpha", "Missing"]})"},
         {"scenes/Alpha.json", R"({"name": "Alpha", "objects": [{"name": "A", "layer": 99}]})"},
         {"prefabs/P.json", R"({"name": "P", "root": {"name": "P", "oops": 1}})"}});
    SceneHost host(content.root());
    std::string error;
    EXPECT_FALSE(host.scenes.Initialise(&error));
    // The whole text is compared, so the order counts as well: prefabs first, then scenes, then
    // the scene list. One bad file does not stop the check of the others.
    EXPECT_EQ(
        error,
        "content/prefabs/P.json: P: \"oops\": unknown key\n"
        "content/scenes/Alpha.json: A: \"layer\": layer must be 0..31, got 99\n"
        "content/scenes.json: \"scenes\": scene 'Missing' has no file content/scenes/Missing.json");
}

TEST(SceneManagerTest, ALoadTakesEffectAtTheEndOfTheFrameAndTellsListeners) {
    SceneHost host(LoaderFixtureContent());
    std::vector<std::string> told;
    // The listener writes to a local variable by reference, so told must live for as long as the
    // listener is registered. The id is what removes it again.
    int id = host.scenes.AddLoadListener([&](const std::string& name) { told.push_back(name); });
    ASSERT_TRUE(kv::Scenes::Load("Alpha"));
    // Load only records the request. The world and the active name stay as they were until the
    // frame ends.
    EXPECT_EQ(host.world.FindByName("Station"), nullptr)
        << "nothing happens before the end of the frame";
    EXPECT_EQ(kv::Scenes::ActiveName(), "");
    host.Frame();
    EXPECT_NE(host.world.FindByName("Station"), nullptr);
    EXPECT_EQ(kv::Scenes::ActiveName(), "Alpha");
    EXPECT_EQ(kv::Scenes::ActiveIndex(), 0);
    EXPECT_EQ(told, std::vector<std::string>{"Alpha"});

    // The log names the scene from then on.
    const std::size_t mark = kv::Log::TotalLines();
    kv::Log::Info("probe line");
    EXPECT_NE(kv::Log::LinesSince(mark).front().text.find("[Alpha]"), std::string::npos);

    host.scenes.RemoveLoadListener(id);
    kv::Scenes::Load(1);
    host.Frame();
    EXPECT_EQ(kv::Scenes::ActiveName(), "Beta");
    // The second load went through, yet the list did not grow, so the removed listener was not
    // called.
    EXPECT_EQ(told.size(), 1u);
}

// A window holds a plain load for its fade-out: the load waits through any
// number of frame ends and then comes whole when the window performs it.
TEST(SceneManagerTest, AHeldPlainLoadWaitsUntilItIsPerformed) {
    SceneHost host(LoaderFixtureContent());
    host.scenes.SetHoldPlainLoads(true);
    ASSERT_TRUE(kv::Scenes::Load("Alpha"));
    host.Frame();
    host.Frame();
    // Two frame ends have passed by now. Without the hold, the first of them would have switched
    // the scene.
    EXPECT_TRUE(host.scenes.PlainLoadWaiting());
    EXPECT_EQ(kv::Scenes::ActiveName(), "");
    host.scenes.PerformPendingLoad();
    EXPECT_FALSE(host.scenes.PlainLoadWaiting());
    EXPECT_EQ(kv::Scenes::ActiveName(), "Alpha");
    EXPECT_NE(host.world.FindByName("Station"), nullptr);
    host.scenes.PerformPendingLoad();  // nothing waits: nothing happens
    EXPECT_EQ(host.scenes.switches(), 1);

    // An asynchronous load is not held: its switch comes on its own frames.
    auto op = host.scenes.LoadSceneAsync("Beta");
    // The loop is bounded, so a load that does not finish fails the check below instead of hanging
    // the test.
    for (int i = 0; i < 20 && !op->isDone(); ++i) host.Frame();
    EXPECT_EQ(kv::Scenes::ActiveName(), "Beta");
}

// The window's fade-out: the game runs no frame until the picture is black,
// then the load is performed before the game's next frame. Nothing held,
// nothing waits.
TEST(SceneManagerTest, TheWindowsFadeOutHoldsTheGameUntilBlackThenLoads) {
    SceneHost host(LoaderFixtureContent());
    host.scenes.SetHoldPlainLoads(true);
    kv::PlainLoadFadeOut fadeOut;
    constexpr double kFrame = 1.0 / 60.0;
    EXPECT_FALSE(fadeOut.Hold(host.scenes, kFrame)) << "no load, no hold";
    EXPECT_EQ(fadeOut.progress(), 0.f);

    ASSERT_TRUE(kv::Scenes::Load("Alpha"));
    host.Frame();  // the frame that asked: its end holds the load
    int held = 0;
    float last = 0;
    // Hold answers true while the game must wait. The call that reaches the end of the fade
    // performs the load itself and answers false, so the scene has changed by the time the loop
    // ends.
    while (fadeOut.Hold(host.scenes, kFrame)) {
        ++held;
        EXPECT_GT(fadeOut.progress(), last) << "the fade only darkens";
        last = fadeOut.progress();
        EXPECT_EQ(kv::Scenes::ActiveName(), "") << "the load waits for the fade";
        // The limit must be an ASSERT, which leaves the test. An EXPECT would let an endless fade
        // loop on.
        ASSERT_LT(held, 100);
    }
    // Only the calls that held are counted, not the last one that performed the load. The cast
    // drops any part of a frame.
    EXPECT_EQ(held, static_cast<int>(kv::PlainLoadFadeOut::kSeconds / kFrame));
    EXPECT_EQ(kv::Scenes::ActiveName(), "Alpha");
    // The progress goes back to zero after the load, so the same object can serve the next fade.
    EXPECT_EQ(fadeOut.progress(), 0.f);

    // A long stall does not stretch it: one frame past the fade performs it.
    ASSERT_TRUE(kv::Scenes::Load("Beta"));
    host.Frame();
    // One step of a whole second passes the end of the fade at once, so the very first call loads
    // the scene and holds no frame.
    EXPECT_FALSE(fadeOut.Hold(host.scenes, 1.0));
    EXPECT_EQ(kv::Scenes::ActiveName(), "Beta");

    // The fade drawn over the held frames grows with the hold.
    kv::SceneFade fade;
    fade.Update(1, false, 0.0);
    fade.Hold(0.5f);
    EXPECT_EQ(fade.darkness(), 0.5f);
    fade.Hold(2.0f);
    // A hold beyond 1 is cut off at full darkness.
    EXPECT_EQ(fade.darkness(), 1.0f);
}

TEST(SceneManagerTest, TheLastRequestOfAFrameWins) {
    SceneHost host(LoaderFixtureContent());
    kv::Scenes::Load("Alpha");
    kv::Scenes::Load("Beta");
    host.Frame();
    EXPECT_EQ(kv::Scenes::ActiveName(), "Beta");
    // Alpha's station has a count of 7, and this event would be recorded if it were ever created.
    // The first request is dropped before any of its objects come alive, not built and then
    // replaced.
    EXPECT_FALSE(Saw("Create Station 7")) << "the overruled scene was never built";
}

TEST(SceneManagerTest, UnknownScenesAreRefused) {
    SceneHost host(LoaderFixtureContent());
    EXPECT_FALSE(kv::Scenes::Load("Gamma"));
    // The fixture has two scenes with indices 0 and 1, so 2 is the first index past the end.
    EXPECT_FALSE(kv::Scenes::Load(2));
    EXPECT_FALSE(kv::Scenes::Load(-1));
    // A name is looked up among the known scenes and not used as a path, so a path that leads to
    // an existing file is refused too.
    EXPECT_FALSE(kv::Scenes::Load("../scenes/Alpha"));
    auto op = kv::Scenes::LoadAsync("Gamma");
    // A refused asynchronous load still returns an operation, already done and failed. Callers can
    // poll it without checking for null and without waiting a frame.
    ASSERT_NE(op, nullptr);
    EXPECT_TRUE(op->isDone());
    EXPECT_TRUE(op->failed());
}

TEST(SceneManagerTest, SurvivorsStayAndTheRestOfTheOldSceneIsDestroyed) {
    SceneHost host(LoaderFixtureContent());
    kv::Scenes::Load("Alpha");
    host.Frame();
    GameObject* manager = host.world.FindByName("Manager");
    ASSERT_NE(manager, nullptr);
    EXPECT_TRUE(manager->SurvivesLoad());
    // References are kept because they turn false once their object is destroyed. The bare manager
    // pointer could not be asked after the load.
    kv::Ref<GameObject> keptManager = manager;
    kv::Ref<GameObject> station = host.world.FindByName("Station");
    kv::Ref<GameObject> door = host.world.FindByPath("Wagon_A/Body/Door_1");
    ASSERT_TRUE(door);

    kv::Scenes::Load("Beta");
    host.Frame();
    host.Frame();  // the duplicate manager destroyed itself during the load; gone now
    EXPECT_FALSE(station) << "scene objects are gone";
    EXPECT_FALSE(door);
    EXPECT_TRUE(Saw("Destroy Station"));
    EXPECT_TRUE(Saw("Destroy Wagon_A"));
    ASSERT_TRUE(keptManager);
    auto managers = host.world.FindObjectsOfType<LoaderSingleton>();
    ASSERT_EQ(managers.size(), 1u);
    // Beta brings a manager of its own, which gives way to the one already there. Generation 1
    // shows that the older one stayed.
    EXPECT_EQ(managers.front()->generation, 1) << "the first scene's survivor is the one kept";
    EXPECT_NE(host.world.FindByName("Depot"), nullptr);
}

TEST(SceneManagerTest, AScenethatFailsToBuildKeepsTheOldSceneWhole) {
    // Fine stands before Bad in the broken scene, so part of it has been built when the failure
    // comes. This is what tests that the part already built is thrown away.
    TempContent content({{"scenes.json", R"({"scenes": ["Alpha", "Beta", "Broken"]})"},
                         {"scenes/Broken.json",
                          R"({"name": "Broken", "objects": [{"name": "Fine"},
                              {"name": "Bad", "components": [{"type": "LoaderProbe", "count": "x"}]}]})"}},
                        true);
    SceneHost host(content.root());
    kv::Scenes::Load("Alpha");
    host.Frame();
    const std::size_t objects = host.world.ObjectCount();
    const std::size_t mark = kv::Log::TotalLines();

    // The request is accepted because the name is known. The bad field only shows when the scene
    // is built at the end of the frame.
    ASSERT_TRUE(kv::Scenes::Load("Broken"));
    host.Frame();
    host.Frame();  // thrown-away staged objects are freed at the end of a frame
    EXPECT_EQ(kv::Scenes::ActiveName(), "Alpha");
    EXPECT_NE(host.world.FindByName("Station"), nullptr);
    EXPECT_EQ(host.world.FindByName("Fine"), nullptr) << "never half a scene";
    EXPECT_EQ(host.world.ObjectCount(), objects);
    bool logged = false;
    // Other lines may be logged as well, so the flag collects over all of them and one matching
    // error is enough.
    for (const auto& line : kv::Log::LinesSince(mark))
        logged |= line.level == kv::LogLevel::Error &&
                  line.text.find(
                      "content/scenes/Broken.json: Bad: component LoaderProbe, field \"count\"") !=
                      std::string::npos;
    EXPECT_TRUE(logged);

    // The same failure through an asynchronous load ends its operation as failed.
    auto op = kv::Scenes::LoadAsync("Broken");
    for (int i = 0; i < 10 && !op->isDone(); ++i) host.Frame();
    EXPECT_TRUE(op->isDone());
    EXPECT_TRUE(op->failed());
    EXPECT_EQ(kv::Scenes::ActiveName(), "Alpha");
}

TEST(SceneManagerTest, AsyncLoadBuildsOverSeveralFramesWithGrowingProgress) {
    SceneHost host(LoaderFixtureContent());
    kv::Scenes::Load("Beta");
    host.Frame();
    // The budget limits how many objects are built in a frame. It is kept small so that the load
    // spreads over enough frames to watch.
    host.scenes.SetAsyncBudget(2);
    auto op = kv::Scenes::LoadAsync("Alpha");
    // The list starts with the progress before the first frame, so the check for growth covers the
    // first step too.
    std::vector<float> progress{op->progress()};
    int frames = 0;
    while (!op->isDone() && frames < 100) {
        host.Frame();
        ++frames;
        progress.push_back(op->progress());
        if (!op->isDone()) {
            // Building alone brings the progress to 0.9 at most. The rest is kept for the switch,
            // so 1 means that the new scene is active.
            EXPECT_LE(op->progress(), 0.9f);
            EXPECT_EQ(kv::Scenes::ActiveName(), "Beta");
            EXPECT_EQ(host.world.FindByName("Station"), nullptr) << "staged objects are invisible";
            EXPECT_NE(host.world.FindByName("Depot"), nullptr) << "the old scene runs meanwhile";
        }
    }
    // Twelve objects at two a frame would need six frames. The bound of 4 leaves room for small
    // changes to the fixture.
    EXPECT_GE(frames, 4) << "a scene of a dozen objects at two per frame takes several frames";
    EXPECT_TRUE(op->isDone());
    EXPECT_FALSE(op->failed());
    EXPECT_EQ(progress.back(), 1.0f);
    // Equal neighbours count as sorted, so the progress may stand still for a frame but must not
    // fall.
    EXPECT_TRUE(std::is_sorted(progress.begin(), progress.end()));
    EXPECT_EQ(kv::Scenes::ActiveName(), "Alpha");
    GameObject* station = host.world.FindByName("Station");
    ASSERT_NE(station, nullptr);
    EXPECT_EQ(station->GetComponent<LoaderProbe>()->countAtCreate, 7);
    EXPECT_EQ(host.world.FindByName("Depot"), nullptr);
}

TEST(SceneManagerTest, ALaterLoadReplacesAnUnfinishedAsyncLoad) {
    SceneHost host(LoaderFixtureContent());
    // With one object a frame, Alpha is still unfinished after the single frame below.
    host.scenes.SetAsyncBudget(1);
    auto op = kv::Scenes::LoadAsync("Alpha");
    host.Frame();
    kv::Scenes::Load("Beta");
    // The old operation ends as failed within the Load call, before any frame runs, so code
    // waiting on it is released at once.
    EXPECT_TRUE(op->isDone());
    EXPECT_TRUE(op->failed());
    host.Frame();
    host.Frame();
    EXPECT_EQ(kv::Scenes::ActiveName(), "Beta");
    EXPECT_EQ(host.world.FindByPath("Station", true), nullptr);
    EXPECT_FALSE(Saw("Create Station 7"));
}

TEST(SceneManagerTest, AnAsyncLoadWhoseObjectsAreClearedAwayFailsInsteadOfCrashing) {
    SceneHost host(LoaderFixtureContent());
    host.scenes.SetAsyncBudget(2);
    auto op = kv::Scenes::LoadAsync("Alpha");
    host.Frame();
    host.Frame();
    // Two frames at two objects each build four at most, so the load is still under way. The test
    // would prove nothing if it had already finished.
    ASSERT_FALSE(op->isDone());
    host.world.Clear();  // a fresh game tears everything down, staged objects too
    // The operation is not told about the clearing. It has to notice on a later frame that its
    // staged objects are gone, and then end as failed.
    for (int i = 0; i < 3; ++i) host.Frame();
    EXPECT_TRUE(op->isDone());
    EXPECT_TRUE(op->failed());
    // The failed load must not go on to build the rest of its objects into the emptied world.
    EXPECT_EQ(host.world.ObjectCount(), 0u);
}

TEST(SceneManagerTest, WithoutAManagerLoadsAreIgnoredAndNamesReadEmpty) {
    // No host is built here, so the static calls have no manager to pass their requests to and
    // must answer by themselves.
    kv::Scenes::SetCurrent(nullptr);
    EXPECT_FALSE(kv::Scenes::Load("Alpha"));
    EXPECT_FALSE(kv::Scenes::Load(0));
    auto op = kv::Scenes::LoadAsync("Alpha");
    ASSERT_NE(op, nullptr);
    EXPECT_TRUE(op->isDone());
    EXPECT_EQ(kv::Scenes::ActiveName(), "");
    // Index 0 is a real scene, so -1 stands for no active scene.
    EXPECT_EQ(kv::Scenes::ActiveIndex(), -1);
    EXPECT_EQ(kv::Scenes::SceneCount(), 0);
    std::string error;
    // Building a prefab depends on the scene manager too, so without one it returns null and gives
    // the reason in the error text.
    EXPECT_EQ(kv::InstantiatePrefab("trains/Wagon", nullptr, &error), nullptr);
    EXPECT_NE(error.find("no scene manager"), std::string::npos);
}

}  // namespace
}  // namespace kvtest
