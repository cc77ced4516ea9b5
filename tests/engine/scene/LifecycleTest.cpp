// The order of lifecycle calls, and who gets none.
#include <gtest/gtest.h>

#include "WorldTestProbe.h"

namespace kv {
namespace {

using scenetest::AddProbe;
using scenetest::Journal;
using scenetest::Probe;
using scenetest::RunFrame;
using Lines = std::vector<std::string>;

// Records lifecycle calls as text lines in a shared journal and compares them with the exact
// expected order. Each test adds named probes to objects in a fresh current world, changes active
// or enabled flags, runs frames and then takes the lines written since the last Take. The second
// argument of RunFrame sets how many fixed steps the frame makes, so 0 leaves only the step and
// late calls. Lines that do not matter to a check must be taken beforehand, or they show up in the
// next comparison.
struct Lifecycle : ::testing::Test {
    // Members are destroyed in reverse order of declaration, so this must stay above world.
    Journal j;  // outlives the world, whose teardown still journals
    World world;
    void SetUp() override { world.MakeCurrent(); }
};

// Create and Enable run inside AddProbe itself, while Start waits for the next frame and comes
// before its fixed steps. The second frame shows that Start is not repeated.
TEST_F(Lifecycle, FirstFramesRunInOrder) {
    GameObject* o = world.CreateObject("A");
    AddProbe(o, j, "a");
    EXPECT_EQ(j.Take(), (Lines{"a:Create", "a:Enable"}));
    RunFrame(world, 2);
    EXPECT_EQ(j.Take(), (Lines{"a:Start", "a:Fixed", "a:Fixed", "a:Step", "a:Late"}));
    RunFrame(world, 0);
    EXPECT_EQ(j.Take(), (Lines{"a:Step", "a:Late"}));
}

// Object A is older than B, yet b1 goes first because the order follows the components' creation,
// here b1, a1, b2. A phase finishes for all of them before the next one begins.
TEST_F(Lifecycle, ComponentsStepInCreationOrderAcrossObjects) {
    GameObject* a = world.CreateObject("A");
    GameObject* b = world.CreateObject("B");
    AddProbe(b, j, "b1");
    AddProbe(a, j, "a1");
    AddProbe(b, j, "b2");
    j.Take();
    RunFrame(world, 0);
    EXPECT_EQ(j.Take(), (Lines{"b1:Start", "a1:Start", "b2:Start", "b1:Step", "a1:Step", "b2:Step",
                               "b1:Late", "a1:Late", "b2:Late"}));
}

// An object that starts inactive, and the ways it can become active.
TEST_F(Lifecycle, InactiveObjectGetsOnCreateOnlyWhenActivated) {
    // Both ways of being inactive must give the same calls, so one body runs for both.
    struct Case {
        const char* name;
        bool underParent;  // inactive through its parent rather than itself
    };
    for (const Case c : {Case{"self", false}, Case{"parent", true}}) {
        SCOPED_TRACE(c.name);
        // P is created in both cases but is the parent of O only in the second.
        GameObject* parent = world.CreateObject("P");
        GameObject* o = world.CreateObject("O", c.underParent ? parent : nullptr);
        (c.underParent ? parent : o)->SetActive(false);
        Probe* p = AddProbe(o, j, "o");
        RunFrame(world);
        RunFrame(world);
        EXPECT_EQ(j.Take(), Lines{});
        EXPECT_EQ(p->steps, 0);

        (c.underParent ? parent : o)->SetActive(true);
        // Activation makes these calls at once, without waiting for a frame.
        EXPECT_EQ(j.Take(), (Lines{"o:Create", "o:Enable"}));
        RunFrame(world, 0);
        EXPECT_EQ(j.Take(), (Lines{"o:Start", "o:Step", "o:Late"}));

        // OnCreate and OnStart run once in a lifetime, however often it toggles.
        (c.underParent ? parent : o)->SetActive(false);
        (c.underParent ? parent : o)->SetActive(true);
        RunFrame(world, 0);
        EXPECT_EQ(j.Take(), (Lines{"o:Disable", "o:Enable", "o:Step", "o:Late"}));
        world.Destroy(parent);
        // In the first case O is a root of its own, so destroying P would not reach it.
        world.Destroy(o);
        world.EndFrame();
        // Drops the lines written during cleanup so that the next case starts with an empty
        // journal.
        j.Take();
    }
}

// A call is made only when the combined state changes: the component enabled, its object active
// and the parents active too.
TEST_F(Lifecycle, SetActiveAndSetEnabledPairDisableWithEnable) {
    GameObject* root = world.CreateObject("Root");
    GameObject* child = world.CreateObject("Child", root);
    Probe* r = AddProbe(root, j, "r");
    Probe* c = AddProbe(child, j, "c");
    RunFrame(world, 0);
    j.Take();

    struct Step {
        const char* what;
        std::function<void()> act;
        Lines expected;
    };
    // The steps build on each other and cannot be reordered. For example, the child is switched
    // off while its parent is already off, which is silent, and that flag is why "parent on" later
    // enables only r.
    const Step steps[] = {
        {"parent off", [&] { root->SetActive(false); }, {"r:Disable", "c:Disable"}},
        {"parent off again", [&] { root->SetActive(false); }, {}},
        {"child off under inactive parent", [&] { child->SetActive(false); }, {}},
        {"parent on, child stays off", [&] { root->SetActive(true); }, {"r:Enable"}},
        {"child on", [&] { child->SetActive(true); }, {"c:Enable"}},
        {"component off", [&] { c->setEnabled(false); }, {"c:Disable"}},
        {"component off twice", [&] { c->setEnabled(false); }, {}},
        {"object off with component off", [&] { child->SetActive(false); }, {}},
        {"component on while object off", [&] { c->setEnabled(true); }, {}},
        {"object on", [&] { child->SetActive(true); }, {"c:Enable"}},
    };
    for (const Step& s : steps) {
        s.act();
        EXPECT_EQ(j.Take(), s.expected) << s.what;
    }
    EXPECT_TRUE(r->isActiveAndEnabled());
    EXPECT_TRUE(c->isActiveAndEnabled());
}

TEST_F(Lifecycle, InactiveAndDisabledGetNoFrameCalls) {
    GameObject* off = world.CreateObject("Off");
    GameObject* on = world.CreateObject("On");
    Probe* a = AddProbe(off, j, "a");
    Probe* b = AddProbe(on, j, "b");
    RunFrame(world);
    off->SetActive(false);
    b->setEnabled(false);
    j.Take();
    // Even with three fixed steps nothing may be journalled, and the step counts stay at the 1
    // from the first frame.
    RunFrame(world, 3);
    EXPECT_EQ(j.Take(), Lines{});
    EXPECT_EQ(a->steps, 1);
    EXPECT_EQ(b->steps, 1);
}

TEST_F(Lifecycle, ComponentAddedDisabledStartsWhenFirstEnabled) {
    GameObject* o = world.CreateObject("O");
    o->SetActive(false);
    Probe* p = AddProbe(o, j, "p");
    // Switched off before it was ever created, so activating the object gives Create without
    // Enable, and Start stays pending until the component is enabled.
    p->setEnabled(false);
    o->SetActive(true);
    EXPECT_EQ(j.Take(), (Lines{"p:Create"}));
    RunFrame(world, 0);
    EXPECT_EQ(j.Take(), Lines{});
    p->setEnabled(true);
    RunFrame(world, 0);
    EXPECT_EQ(j.Take(), (Lines{"p:Enable", "p:Start", "p:Step", "p:Late"}));
}

// The journal is taken once at the end, so the absence of a Start between p:Disable and the second
// p:Enable shows that the first frame skipped it.
TEST_F(Lifecycle, ComponentDisabledBeforeItsStartWaitsForIt) {
    GameObject* o = world.CreateObject("O");
    Probe* p = AddProbe(o, j, "p");
    p->setEnabled(false);
    RunFrame(world, 0);
    p->setEnabled(true);
    RunFrame(world, 0);
    EXPECT_EQ(j.Take(), (Lines{"p:Create", "p:Enable", "p:Disable", "p:Enable", "p:Start", "p:Step",
                               "p:Late"}));
}

// Components added while a phase runs never run a frame hook before OnStart.
TEST_F(Lifecycle, ComponentAddedDuringAPhaseStartsBeforeItsFirstStep) {
    GameObject* o = world.CreateObject("O");
    Probe* host = AddProbe(o, j, "host");
    RunFrame(world, 0);
    j.Take();
    // Adds one component to the running object and one to a brand-new object, since both must wait
    // in the same way.
    host->onStep = [&](Probe& self) {
        AddProbe(&self.gameObject(), j, "late");
        AddProbe(world.CreateObject("New"), j, "new");
        // Without this the second frame would add two more probes.
        self.onStep = nullptr;
    };
    RunFrame(world, 1);
    // The newcomers are created and enabled on the spot but get no Late call in this frame, as
    // they have not started yet.
    EXPECT_EQ(j.Take(), (Lines{"host:Fixed", "host:Step", "late:Create", "late:Enable",
                               "new:Create", "new:Enable", "host:Late"}));
    RunFrame(world, 1);
    EXPECT_EQ(j.Take(),
              (Lines{"late:Start", "new:Start", "host:Fixed", "late:Fixed", "new:Fixed",
                     "host:Step", "late:Step", "new:Step", "host:Late", "late:Late", "new:Late"}));
}

// The start pass picks up components added while it runs, so q starts before p takes its first
// step.
TEST_F(Lifecycle, ComponentAddedInOnStartStartsInTheSamePass) {
    GameObject* o = world.CreateObject("O");
    Probe* p = AddProbe(o, j, "p");
    p->onStart = [&](Probe& self) { AddProbe(&self.gameObject(), j, "q"); };
    RunFrame(world, 0);
    EXPECT_EQ(j.Take(), (Lines{"p:Create", "p:Enable", "p:Start", "q:Create", "q:Enable", "q:Start",
                               "p:Step", "q:Step", "p:Late", "q:Late"}));
}

}  // namespace
}  // namespace kv
