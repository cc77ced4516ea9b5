// Deferred destruction: what runs, when, and what stays reachable.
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

// Exercises destruction in two stages: Destroy flags an object and what hangs below it at once,
// hiding it from finds and steps, and EndFrame later runs the hooks and frees it. Probes write
// their hook calls to the shared Journal, and Take returns the lines and empties it, so tests
// drain it before the part they check. Later tests call back into the world from inside steps and
// hooks. Raw pointers stay usable until the frame ends; after that the tests go by saved ids,
// counts and finds.
struct WorldDestroy : ::testing::Test {
    // Members are destroyed in reverse order of declaration, so this has to stay above world.
    Journal j;  // outlives the world, whose teardown still journals
    World world;
    void SetUp() override { world.MakeCurrent(); }
};

TEST_F(WorldDestroy, ObjectGoesAtEndOfFrameWithChildrenDisabledThenDestroyed) {
    GameObject* root = world.CreateObject("Root");
    GameObject* child = world.CreateObject("Child", root);
    GameObject* grandchild = world.CreateObject("Grand", child);
    AddProbe(root, j, "r");
    AddProbe(child, j, "c");
    AddProbe(grandchild, j, "g");
    // A full frame gets the start-up hooks over with, and the Take after it drops their lines,
    // leaving only teardown in the later expectations.
    RunFrame(world, 0);
    j.Take();
    // Ids are copied now because the objects behind these pointers are gone after EndFrame.
    const HandleId rootId = root->id(), grandId = grandchild->id();
    const std::size_t objects = world.ObjectCount();

    world.Destroy(root);
    // Flagged at once, still there until the frame ends.
    EXPECT_TRUE(root->IsDestroyed());
    EXPECT_TRUE(grandchild->IsDestroyed());
    EXPECT_EQ(world.FindObject(rootId), root);
    world.StepAll();
    EXPECT_EQ(j.Take(), Lines{}) << "destroyed components get no more steps";

    world.EndFrame();
    // The whole subtree is disabled, parents first, before anything in it is destroyed. A Destroy
    // hook therefore does not meet a relative that is still enabled.
    EXPECT_EQ(j.Take(), (Lines{"r:Disable", "c:Disable", "g:Disable", "r:Destroy", "c:Destroy",
                               "g:Destroy"}));
    EXPECT_EQ(world.FindObject(rootId), nullptr);
    EXPECT_EQ(world.FindObject(grandId), nullptr);
    EXPECT_EQ(world.ObjectCount(), objects - 3);
    EXPECT_TRUE(world.Roots().empty());
}

TEST_F(WorldDestroy, DestroyedThingsAreUnreachableByEveryFind) {
    GameObject* root = world.CreateObject("Depot");
    GameObject* shed = world.CreateObject("Shed", root);
    shed->setTag("Building");
    AddProbe(shed, j, "s");
    world.Destroy(root);
    // Unreachable already within the frame, not only after it.
    for (int pass = 0; pass < 2; ++pass) {
        // The EndFrame closing the first pass separates the two. Passing true to the finds
        // matters: a destroyed object must not turn up as a merely inactive one.
        SCOPED_TRACE(pass == 0 ? "same frame" : "after EndFrame");
        EXPECT_EQ(world.FindByName("Shed"), nullptr);
        EXPECT_EQ(world.FindByName("Depot/Shed"), nullptr);
        EXPECT_EQ(world.FindByPath("Depot/Shed", true), nullptr);
        EXPECT_EQ(world.FindByPath("Shed", true), nullptr);
        EXPECT_EQ(world.FindWithTag("Building"), nullptr);
        EXPECT_EQ(world.FindObjectOfType<Probe>(true), nullptr);
        // Each object has a Transform, so finding none shows that no object at all can be reached.
        EXPECT_EQ(world.FindComponentOfType(*TypeOf<Transform>(), true), nullptr);
        world.EndFrame();
    }
}

TEST_F(WorldDestroy, DestroyTwiceAndDestroyParentAndChildAreHarmless) {
    struct Case {
        const char* name;
        bool childFirst;
    };
    for (const Case c : {Case{"parent then child", false}, Case{"child then parent", true}}) {
        SCOPED_TRACE(c.name);
        GameObject* root = world.CreateObject("Root");
        GameObject* child = world.CreateObject("Child", root);
        AddProbe(root, j, "r");
        AddProbe(child, j, "c");
        j.Take();
        // Repeated calls are made before EndFrame, while both pointers are still good. Counting
        // lines instead of comparing the list keeps the check independent of which object was
        // destroyed first.
        if (c.childFirst) world.Destroy(child);
        world.Destroy(root);
        world.Destroy(root);
        world.Destroy(child);
        world.EndFrame();
        // A second EndFrame must find nothing left over from the first, or hooks would run twice.
        world.EndFrame();
        Lines got = j.Take();
        EXPECT_EQ(std::count(got.begin(), got.end(), "r:Destroy"), 1);
        EXPECT_EQ(std::count(got.begin(), got.end(), "c:Destroy"), 1);
        EXPECT_EQ(std::count(got.begin(), got.end(), "c:Disable"), 1);
        EXPECT_EQ(world.ObjectCount(), 0u);
    }
}

TEST_F(WorldDestroy, DestroyingAChildLeavesTheParent) {
    GameObject* root = world.CreateObject("Root");
    GameObject* a = world.CreateObject("A", root);
    GameObject* b = world.CreateObject("B", root);
    world.Destroy(a);
    world.EndFrame();
    // Has to be an ASSERT: with an empty list the index on the next line would be out of range.
    ASSERT_EQ(root->children().size(), 1u);
    EXPECT_EQ(root->children()[0], b);
    EXPECT_EQ(root->FindChild("A"), nullptr);
    EXPECT_FALSE(root->IsDestroyed());
}

TEST_F(WorldDestroy, ComponentDestroyRunsHooksAndFreesOnlyIt) {
    GameObject* o = world.CreateObject("O");
    Probe* keep = AddProbe(o, j, "keep");
    Probe* drop = AddProbe(o, j, "drop");
    RunFrame(world, 0);
    j.Take();
    const HandleId dropId = drop->id();
    world.Destroy(drop);
    // The component leaves its object's lookups at once, though its hooks wait for the end of the
    // frame.
    EXPECT_EQ(o->GetComponents<Probe>(), std::vector<Probe*>{keep});
    RunFrame(world, 0);
    // The dropped probe gets no Step or Late in this frame; its two teardown lines come after the
    // other probe's whole turn.
    EXPECT_EQ(j.Take(), (Lines{"keep:Step", "keep:Late", "drop:Disable", "drop:Destroy"}));
    EXPECT_EQ(world.FindComponent(dropId), nullptr);
    EXPECT_EQ(o->components().size(), 2u);  // transform and keep
    RunFrame(world, 0);
    EXPECT_EQ(j.Take(), (Lines{"keep:Step", "keep:Late"}));
}

TEST_F(WorldDestroy, TransformCannotBeDestroyedAlone) {
    GameObject* o = world.CreateObject("O");
    // The request is ignored: an object keeps its Transform for as long as it lives, and
    // transform() returns a reference that relies on this.
    world.Destroy(&o->transform());
    world.EndFrame();
    EXPECT_FALSE(o->transform().IsDestroyed());
    EXPECT_EQ(o->components().size(), 1u);
}

TEST_F(WorldDestroy, DestroyingOthersDuringAStepIsSafe) {
    // Each kind of victim: an object stepped later in the same pass, one
    // stepped earlier, the stepping component itself, and a lone component.
    GameObject* early = world.CreateObject("Early");
    // Creation order sets the stepping order, so Early has had its step when the killer runs,
    // while Late and Shared are still waiting for theirs.
    GameObject* killerObj = world.CreateObject("Killer");
    GameObject* late = world.CreateObject("Late");
    GameObject* shared = world.CreateObject("Shared");
    Probe* e = AddProbe(early, j, "e");
    Probe* k = AddProbe(killerObj, j, "k");
    AddProbe(late, j, "l");
    Probe* s = AddProbe(shared, j, "s");
    (void)e;
    RunFrame(world, 0);
    j.Take();
    // Installed after a normal first frame, so the victims are all started. It runs once, since
    // the killer destroys itself too.
    k->onStep = [&](Probe& self) {
        world.Destroy(late);
        world.Destroy(early);
        world.Destroy(s);
        // The component whose step is running must stay allocated until that call has returned,
        // which is why freeing waits for EndFrame.
        world.Destroy(&self.gameObject());
    };
    RunFrame(world, 0);
    // Nothing destroyed is stepped again, not even in the late pass; the
    // component goes before the objects, and objects in the order destroyed.
    EXPECT_EQ(j.Take(), (Lines{"e:Step", "k:Step", "s:Disable", "s:Destroy", "l:Disable",
                               "l:Destroy", "e:Disable", "e:Destroy", "k:Disable", "k:Destroy"}));
    EXPECT_EQ(world.FindByName("Late"), nullptr);
    EXPECT_EQ(world.FindByName("Killer"), nullptr);
    EXPECT_EQ(world.FindByName("Shared"), shared);
    EXPECT_EQ(shared->GetComponent<Probe>(), nullptr);
    // One more frame shows that no step list still refers to the freed probes. Only Shared
    // remains, without its probe.
    RunFrame(world, 0);
    EXPECT_EQ(world.ObjectCount(), 1u);
}

TEST_F(WorldDestroy, HooksThatDestroyMoreAreFollowedToTheEnd) {
    GameObject* a = world.CreateObject("A");
    GameObject* b = world.CreateObject("B");
    Probe* pa = AddProbe(a, j, "a");
    AddProbe(b, j, "b");
    // This queues b while EndFrame is already working through its queue. The single EndFrame below
    // must pick it up, so it has to go on until nothing is pending.
    pa->onDestroy = [&](Probe&) { world.Destroy(b); };
    world.Destroy(a);
    world.EndFrame();
    EXPECT_EQ(world.ObjectCount(), 0u);
    Lines got = j.Take();
    EXPECT_NE(std::find(got.begin(), got.end(), "b:Destroy"), got.end());
}

TEST_F(WorldDestroy, ListenersHearDeactivationAndDestruction) {
    struct Listener : WorldListener {
        std::vector<HandleId> deactivated, destroyed;
        // Listeners receive ids and not pointers, so what they store can be kept after the
        // component is gone.
        void OnComponentDeactivated(HandleId c) override { deactivated.push_back(c); }
        void OnComponentDestroyed(HandleId c) override { destroyed.push_back(c); }
    } listener;
    world.AddListener(&listener);
    GameObject* o = world.CreateObject("O");
    Probe* p = AddProbe(o, j, "p");
    const HandleId id = p->id();
    o->SetActive(false);
    // Checked before any EndFrame: deactivation is reported during SetActive itself, while the
    // destroyed report is looked for only after the frame ends. The list is searched, not compared
    // whole, as it may hold other components' ids.
    EXPECT_NE(std::find(listener.deactivated.begin(), listener.deactivated.end(), id),
              listener.deactivated.end());
    world.Destroy(o);
    world.EndFrame();
    EXPECT_NE(std::find(listener.destroyed.begin(), listener.destroyed.end(), id),
              listener.destroyed.end());
    // The listener is a local and dies before the fixture's world, so leaving it registered would
    // give world teardown a dangling pointer.
    world.RemoveListener(&listener);
}

TEST_F(WorldDestroy, TearingTheWorldDownFromAHookIsSafe) {
    // A quit button's OnDisable clears the world; a level's last Step loads the
    // next scene at once. Both reach EndFrame from inside a frame phase.
    struct Case {
        const char* name;
        bool fromStep;
    };
    for (const Case c : {Case{"from a teardown hook", false}, Case{"from a step", true}}) {
        SCOPED_TRACE(c.name);
        std::vector<Probe*> probes;
        for (int i = 0; i < 6; ++i)
            probes.push_back(AddProbe(world.CreateObject("O" + std::to_string(i)), j, "p"));
        RunFrame(world, 0);
        if (c.fromStep) {
            // DestroySceneObjects runs in the middle of the step pass, with four more probes still
            // due to be stepped and all of them about to be freed.
            probes[1]->onStep = [&](Probe&) { world.DestroySceneObjects(); };
            RunFrame(world, 1);
        } else {
            // Two objects are queued, and the first one's Disable hook empties the world while the
            // outer EndFrame is still busy with the queue. Object 3 is then reached by both paths
            // and must be handled once.
            probes[0]->onDisable = [&](Probe&) { world.Clear(); };
            world.Destroy(&probes[0]->gameObject());
            world.Destroy(&probes[3]->gameObject());
            world.EndFrame();
        }
        EXPECT_EQ(world.ObjectCount(), 0u);
        EXPECT_TRUE(world.Roots().empty());
        Lines got = j.Take();
        // All six probes share one label, so exactly six lines means that none was skipped and
        // none destroyed twice.
        EXPECT_EQ(std::count(got.begin(), got.end(), "p:Destroy"), 6);
        RunFrame(world, 1);
    }
}

TEST_F(WorldDestroy, HooksOfADyingObjectMayStillAddToIt) {
    // A wreck's OnDestroy leaves smoke behind: a component on itself, and a
    // child object under itself. Both go with it, and nothing dangles.
    GameObject* wreck = world.CreateObject("Wreck");
    Probe* p = AddProbe(wreck, j, "wreck");
    GameObject* smoke = nullptr;
    p->onDestroy = [&](Probe& self) {
        // Eight additions make the component list grow while its owner's hooks are being run, so a
        // pointer or iterator held into that list across a hook call could go stale.
        for (int i = 0; i < 8; ++i) self.gameObject().AddComponent<Probe>();
        smoke = world.CreateObject("Smoke", &self.gameObject());
        AddProbe(smoke, j, "smoke");
    };
    const std::size_t objects = world.ObjectCount();
    world.Destroy(wreck);
    world.EndFrame();
    // Shows that the hook ran. The pointer is only compared, since its object is already freed.
    ASSERT_NE(smoke, nullptr);
    EXPECT_EQ(world.ObjectCount(), objects - 1);
    EXPECT_EQ(world.FindByPath("Smoke", true), nullptr);
    // Covers the eight late probes, the smoke's own probe and the transforms as well.
    EXPECT_EQ(world.ComponentCount(), 0u);
    EXPECT_EQ(world.FindObjectOfType<Probe>(true), nullptr);
    RunFrame(world, 1);
}

TEST_F(WorldDestroy, ChildMadeUnderADestroyedParentGoesWithIt) {
    GameObject* parent = world.CreateObject("P");
    world.Destroy(parent);
    GameObject* child = world.CreateObject("C", parent);
    // The flag is taken over from the parent at creation. Otherwise the child would survive the
    // frame with a parent pointer to freed memory.
    EXPECT_TRUE(child->IsDestroyed());
    world.EndFrame();
    EXPECT_EQ(world.ObjectCount(), 0u);
}

}  // namespace
}  // namespace kv
