// Finds, survivors of scene loads, and staged (not yet committed) objects.
#include <gtest/gtest.h>

#include "WorldTestProbe.h"
#include "engine/scene/Reflection.h"

namespace kv {
namespace {

using scenetest::AddProbe;
using scenetest::Journal;
using scenetest::Probe;
using scenetest::RunFrame;
using Lines = std::vector<std::string>;

// Tests which objects the world's lookups return, and when component hooks run, as objects are
// deactivated, carried over a scene load, staged, committed or discarded. The fixture builds one
// small hierarchy with repeated names and two kinds of inactivity, and the tests query it by path,
// tag and type. Probes write their hook calls to a shared journal; Take returns the lines gathered
// since the last Take, so each comparison covers just the steps in between. Staged objects stay
// out of lookups and frames until CommitStaged brings them in.
class FindMarker : public Component {};
KV_REGISTER_COMPONENT(FindMarker) {}

// Station/Platform/Sign, Station/Platform (a second one, inactive)/Bench,
// Depot/Platform/Lamp (inactive lamp), Loose.
struct WorldFind : ::testing::Test {
    Journal j;  // outlives the world, whose teardown still journals
    World world;
    GameObject *station, *platform, *sign, *platform2, *bench, *depot, *depotPlatform, *lamp,
        *loose;
    void SetUp() override {
        world.MakeCurrent();
        station = world.CreateObject("Station");
        // Created before the second Platform, which makes it the first match for the bare name.
        platform = world.CreateObject("Platform", station);
        sign = world.CreateObject("Sign", platform);
        platform2 = world.CreateObject("Platform", station);
        bench = world.CreateObject("Bench", platform2);
        // Bench keeps its own active flag and is inactive through its parent; Lamp below is
        // switched off itself under an active parent. Lookups must skip both.
        platform2->SetActive(false);
        depot = world.CreateObject("Depot");
        depotPlatform = world.CreateObject("Platform", depot);
        lamp = world.CreateObject("Lamp", depotPlatform);
        lamp->SetActive(false);
        loose = world.CreateObject("Loose");
    }
};

TEST_F(WorldFind, ByNameAndPath) {
    struct Case {
        const char* query;
        bool includeInactive;
        GameObject* WorldFind::*expected;  // null member: nothing found
    };
    // A query without a slash matches a name at any depth, while one with a slash is followed from
    // a root. For Station/Platform/Bench the search must go on to the second Platform after the
    // first turns out to have no Bench.
    const Case cases[] = {
        {"Platform", false, &WorldFind::platform},  // the first, depth first from the roots
        {"Sign", false, &WorldFind::sign},
        {"Station/Platform/Sign", false, &WorldFind::sign},
        {"/Station/Platform/Sign", false, &WorldFind::sign},
        {"Depot/Platform", false, &WorldFind::depotPlatform},
        {"Bench", false, nullptr},  // under an inactive parent
        {"Bench", true, &WorldFind::bench},
        {"Station/Platform/Bench", true, &WorldFind::bench},  // the second Platform has it
        {"Depot/Platform/Lamp", false, nullptr},
        {"Depot/Platform/Lamp", true, &WorldFind::lamp},
        {"Platform/Sign", true, nullptr},  // a path starts at a root
        {"Station/Nowhere", true, nullptr},
        {"", true, nullptr},
        {"Nowhere", true, nullptr},
    };
    for (const Case& c : cases) {
        // The table stores pointers to members, resolved here against the objects built for this
        // test.
        GameObject* expected = c.expected ? this->*c.expected : nullptr;
        EXPECT_EQ(world.FindByPath(c.query, c.includeInactive), expected)
            << c.query << " inactive=" << c.includeInactive;
        // FindByName takes no flag and sees active objects only, so it is compared just on those
        // rows. It must accept paths as well.
        if (!c.includeInactive) {
            EXPECT_EQ(world.FindByName(c.query), expected) << c.query;
        }
    }
    // FindChild starts at the object itself, so the path omits Station, unlike the world lookup,
    // which rejects Platform/Sign.
    EXPECT_EQ(station->FindChild("Platform/Sign"), sign);
    EXPECT_EQ(sign->Path(), "Station/Platform/Sign");
}

TEST_F(WorldFind, ByTagSeesActiveObjectsOnly) {
    // Two of the four are inactive: bench through its parent and lamp by its own flag. That leaves
    // sign and loose.
    for (GameObject* o : {sign, bench, lamp, loose}) o->setTag("Lit");
    EXPECT_EQ(world.FindAllWithTag("Lit"), (std::vector<GameObject*>{sign, loose}));
    EXPECT_EQ(world.FindWithTag("Lit"), sign);
    EXPECT_EQ(world.FindWithTag("Dark"), nullptr);
    // With the first match inactive, the single lookup must move on to the next one.
    sign->SetActive(false);
    EXPECT_EQ(world.FindWithTag("Lit"), loose);
    EXPECT_TRUE(loose->CompareTag("Lit"));
}

TEST_F(WorldFind, ByTypeActiveOrIncludingInactive) {
    // The marker on the inactive bench is added first, so the two modes of the lookup have
    // different first answers.
    auto* onBench = bench->AddComponent<FindMarker>();
    auto* onLoose = loose->AddComponent<FindMarker>();
    EXPECT_EQ(world.FindObjectOfType<FindMarker>(), onLoose);
    EXPECT_EQ(world.FindObjectOfType<FindMarker>(true), onBench);  // creation order
    EXPECT_EQ(world.FindObjectsOfType<FindMarker>(), std::vector<FindMarker*>{onLoose});
    EXPECT_EQ(world.FindObjectsOfType<FindMarker>(true),
              (std::vector<FindMarker*>{onBench, onLoose}));
    // Lookup by runtime type record must give the same answers as the template form.
    EXPECT_EQ(world.FindComponentOfType(*TypeOf<FindMarker>()), onLoose);
    EXPECT_EQ(world.FindComponentOfType(*TypeOf<FindMarker>(), true), onBench);
    onLoose->setEnabled(false);  // a disabled component on an active object is still found
    EXPECT_EQ(world.FindObjectOfType<FindMarker>(), onLoose);
    loose->SetActive(false);
    EXPECT_EQ(world.FindObjectOfType<FindMarker>(), nullptr);
    EXPECT_EQ(station->GetComponentInChildren<FindMarker>(), nullptr);
    EXPECT_EQ(station->GetComponentInChildren<FindMarker>(true), onBench);
    // The search upwards begins with the object itself, so bench's own Transform is returned
    // rather than a parent's, even though bench is inactive.
    EXPECT_EQ(bench->GetComponentInParent<Transform>(), &bench->transform());
}

TEST_F(WorldFind, SurvivorsOutliveASceneLoad) {
    world.MarkSurvivesLoad(depot);
    // Sign sits under Station, which is not marked, so it goes down with its root.
    world.MarkSurvivesLoad(sign);  // not a root: refused
    // Lamp is inactive, so its probe never gets Create or Enable; the journal below therefore has
    // lines for sign alone.
    Probe* keep = AddProbe(lamp, j, "lamp");
    Probe* gone = AddProbe(sign, j, "sign");
    (void)gone;
    // Created after the mark, yet it survives: the mark on the root covers later children too.
    GameObject* lateChild = world.CreateObject("Late", depot);
    world.DestroySceneObjects();
    EXPECT_TRUE(depot->SurvivesLoad());
    EXPECT_TRUE(lateChild->SurvivesLoad());
    EXPECT_EQ(world.Roots(), std::vector<GameObject*>{depot});
    EXPECT_EQ(world.FindByPath("Depot/Platform/Lamp", true), lamp);
    EXPECT_EQ(world.FindByPath("Depot/Late", true), lateChild);
    EXPECT_EQ(world.FindByName("Sign"), nullptr);
    EXPECT_EQ(world.FindObjectOfType<Probe>(true), keep);
    EXPECT_EQ(j.Take(), (Lines{"sign:Create", "sign:Enable", "sign:Disable", "sign:Destroy"}));
    // Depot, its Platform, Lamp and Late. No frame has ended, so the scene objects are gone as
    // soon as the call returns, unlike objects passed to Destroy.
    EXPECT_EQ(world.ObjectCount(), 4u);
}

TEST_F(WorldFind, StagedObjectsAreInvisibleAndIdleUntilCommitted) {
    GameObject* staged = world.CreateStagedObject("Yard", nullptr);
    GameObject* shunter = world.CreateStagedObject("Shunter", staged);
    // The third case is a staged child of a live parent: being reachable from Station must not
    // expose it.
    GameObject* stagedUnderLive = world.CreateStagedObject("Annex", station);
    shunter->setTag("Loco");
    Probe* p = AddProbe(shunter, j, "shunter");
    Probe* q = AddProbe(stagedUnderLive, j, "annex");
    (void)q;
    RunFrame(world, 1);
    RunFrame(world, 1);
    EXPECT_EQ(j.Take(), Lines{});
    EXPECT_FALSE(shunter->activeInHierarchy());
    // Being staged is stricter than being inactive: even a search that includes inactive objects
    // must not return these.
    for (bool inactive : {false, true}) {
        SCOPED_TRACE(inactive ? "including inactive" : "active only");
        EXPECT_EQ(world.FindByPath("Yard", inactive), nullptr);
        EXPECT_EQ(world.FindByPath("Shunter", inactive), nullptr);
        EXPECT_EQ(world.FindByPath("Yard/Shunter", inactive), nullptr);
        EXPECT_EQ(world.FindByPath("Annex", inactive), nullptr);
        EXPECT_EQ(world.FindByPath("Station/Annex", inactive), nullptr);
        EXPECT_EQ(world.FindObjectOfType<Probe>(inactive), nullptr);
    }
    EXPECT_EQ(world.FindByName("Shunter"), nullptr);
    EXPECT_EQ(world.FindWithTag("Loco"), nullptr);
    // A scene load keeps staged objects: they belong to the scene being built.
    world.DestroySceneObjects();
    EXPECT_FALSE(shunter->IsDestroyed());

    // Naming the staged root is enough; Shunter comes along as its child.
    world.CommitStaged({staged});
    // Create and Enable run inside the commit, whereas Start waits for the next frame and comes
    // before that frame's Step and Late.
    EXPECT_EQ(j.Take(), (Lines{"shunter:Create", "shunter:Enable"}));
    EXPECT_EQ(world.FindByPath("Yard/Shunter", false), shunter);
    EXPECT_EQ(world.FindWithTag("Loco"), shunter);
    EXPECT_EQ(world.FindObjectOfType<Probe>(), p);
    RunFrame(world, 0);
    EXPECT_EQ(j.Take(), (Lines{"shunter:Start", "shunter:Step", "shunter:Late"}));
}

TEST_F(WorldFind, CommittedChildOfAnInactiveParentStaysInactive) {
    GameObject* annex = world.CreateStagedObject("Annex", platform2);  // platform2 is inactive
    AddProbe(annex, j, "annex");
    world.CommitStaged({annex});
    EXPECT_FALSE(annex->activeInHierarchy());
    // Commit makes the object part of the world, but Create and Enable are held back while a
    // parent is inactive. Activating platform2 later runs them at once, with no second commit.
    EXPECT_EQ(j.Take(), Lines{});
    EXPECT_EQ(world.FindByPath("Station/Platform/Annex", false), nullptr);
    platform2->SetActive(true);
    EXPECT_EQ(j.Take(), (Lines{"annex:Create", "annex:Enable"}));
}

TEST_F(WorldFind, DiscardedStagedObjectsGoWithoutHooks) {
    GameObject* staged = world.CreateStagedObject("Yard", nullptr);
    AddProbe(world.CreateStagedObject("Shunter", staged), j, "shunter");
    // Staged objects are already in this count, so discarding Yard and its child must lower it by
    // 2.
    const std::size_t before = world.ObjectCount();
    world.DiscardStaged({staged});
    // Create never ran for this probe, so there must be no Disable or Destroy to match it.
    EXPECT_EQ(j.Take(), Lines{});
    EXPECT_EQ(world.ObjectCount(), before - 2);
    // A root list still holding the discarded object would leave a dangling pointer, which the
    // frame run below could then follow.
    EXPECT_EQ(std::find(world.Roots().begin(), world.Roots().end(), staged), world.Roots().end());
    RunFrame(world, 1);
}

TEST_F(WorldFind, DiscardingMidFrameLeavesTheFramesOtherDestructionsAlone) {
    // A failed load is thrown away while a component still holds an object it
    // destroyed this frame: that pointer stays good until the frame ends.
    GameObject* victim = world.CreateObject("Victim");
    Probe* vp = AddProbe(victim, j, "victim");
    // Destroy merely queues the object; its Disable and Destroy hooks wait for EndFrame.
    world.Destroy(victim);
    GameObject* staged = world.CreateStagedObject("Yard", nullptr);
    world.DiscardStaged({staged});
    // The discard must free its own objects without flushing that queue, so the victim can still
    // be found by id and its component still reaches it.
    EXPECT_EQ(world.FindObject(victim->id()), victim);
    EXPECT_EQ(vp->gameObject().name(), "Victim");
    EXPECT_EQ(j.Take(), (Lines{"victim:Create", "victim:Enable"}));
    // The queued destruction happens now, with Disable before Destroy.
    world.EndFrame();
    EXPECT_EQ(j.Take(), (Lines{"victim:Disable", "victim:Destroy"}));
}

}  // namespace
}  // namespace kv
