// Each step phase walks only the components whose type overrides it. These
// tests prove that skipping the rest changes nothing a game can see: every
// override is still called, inherited and multiply inherited ones included,
// in creation order across types, and a teardown in the middle of a phase
// neither calls the dead nor stops the living.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "WorldTestProbe.h"
#include "engine/scene/World.h"
#include "engine/ui/PointerHandler.h"

namespace kv::scenetest {
namespace {

Journal* g_journal = nullptr;
void Note(const char* who, const char* hook) {
    g_journal->Add(std::string(who) + ":" + hook);
}

class FixedOnly : public Component {
protected:
    void FixedStep() override { Note("fixed-only", "Fixed"); }
};
class StepOnly : public Component {
protected:
    void Step() override { Note("step-only", "Step"); }
};
class LateOnly : public Component {
protected:
    void LateStep() override { Note("late-only", "Late"); }
};
class Silent : public Component {};
// Inherits its parent's Step without declaring one of its own.
class Inherited : public StepOnly {};
// Calls up into a parent that has no Step of its own, which is the base's
// empty one: still an override, still stepped.
class CallsUp : public Silent {
protected:
    void Step() override {
        Silent::Step();
        Note("calls-up", "Step");
    }
};
// The component is not the first base, so its hooks sit behind an adjusted
// pointer.
class SecondBase : public PointerHandler, public Component {
protected:
    void LateStep() override { Note("second-base", "Late"); }
};

class WorldPhases : public ::testing::Test {
protected:
    void SetUp() override { g_journal = &journal; }
    void TearDown() override { g_journal = nullptr; }
    Journal journal;
    World world;
};

TEST_F(WorldPhases, EveryOverrideIsCalledInCreationOrderAcrossTypes) {
    GameObject* a = world.CreateObject("A");
    GameObject* b = world.CreateObject("B");
    a->AddComponent<LateOnly>();
    a->AddComponent<Silent>();
    b->AddComponent<Inherited>();
    a->AddComponent<FixedOnly>();
    b->AddComponent<SecondBase>();
    b->AddComponent<CallsUp>();
    b->AddComponent<StepOnly>();
    RunFrame(world);
    const std::vector<std::string> expected = {
        "fixed-only:Fixed",  //
        "step-only:Step",    // the inherited one, made before the others
        "calls-up:Step",     //
        "step-only:Step",    //
        "late-only:Late",    //
        "second-base:Late",
    };
    EXPECT_EQ(journal.Take(), expected);
    RunFrame(world, 2);
    EXPECT_EQ(journal.Take(),
              (std::vector<std::string>{"fixed-only:Fixed", "fixed-only:Fixed", "step-only:Step",
                                        "calls-up:Step", "step-only:Step", "late-only:Late",
                                        "second-base:Late"}));
}

TEST_F(WorldPhases, ComponentsOfStagedTreesStepOnceCommitted) {
    GameObject* staged = world.CreateStagedObject("Staged", nullptr);
    staged->AddComponent<StepOnly>();
    RunFrame(world);
    EXPECT_TRUE(journal.Take().empty());
    world.CommitStaged({staged});
    RunFrame(world);
    EXPECT_EQ(journal.Take(), std::vector<std::string>{"step-only:Step"});
}

TEST_F(WorldPhases, DestroyedAndReplacedComponentsKeepTheOrder) {
    // Compaction after a destroy rebuilds the phase lists: what is left, and
    // what is added afterwards, must keep stepping in creation order.
    Journal& j = journal;
    GameObject* o = world.CreateObject("O");
    Probe* first = AddProbe(o, j, "first");
    Probe* doomed = AddProbe(o, j, "doomed");
    AddProbe(world.CreateObject("P"), j, "last");
    RunFrame(world);
    j.Take();
    world.Destroy(doomed);
    RunFrame(world);
    j.Take();
    AddProbe(o, j, "late");
    RunFrame(world);
    const std::vector<std::string> lines = j.Take();
    std::vector<std::string> steps;
    for (const std::string& l : lines)
        if (l.ends_with(":Step")) steps.push_back(l);
    EXPECT_EQ(steps, (std::vector<std::string>{"first:Step", "last:Step", "late:Step"}));
    EXPECT_EQ(first->steps, 3);
}

TEST_F(WorldPhases, SceneTornDownInsideAStepCallsNoDeadComponent) {
    // A step that unloads the scene at once frees components the phase has not
    // reached yet; the walk must carry on over what survived without touching them.
    Journal& j = journal;
    auto survivor = [&](const char* name, const char* label) {
        GameObject* o = world.CreateObject(name);
        world.MarkSurvivesLoad(o);
        return AddProbe(o, j, label);
    };
    survivor("Keep1", "keep1");
    Probe* unloader = survivor("Loader", "unloader");
    GameObject* scene = world.CreateObject("Scene");
    scene->AddComponent<Silent>();
    AddProbe(scene, j, "doomed");
    survivor("Keep2", "keep2");
    survivor("Keep3", "keep3");
    RunFrame(world);
    j.Take();
    unloader->onStep = [&](Probe&) { world.DestroySceneObjects(); };
    world.StepAll();
    EXPECT_EQ(j.Take(), (std::vector<std::string>{"keep1:Step", "unloader:Step", "doomed:Disable",
                                                  "doomed:Destroy", "keep2:Step", "keep3:Step"}));
    EXPECT_EQ(world.FindByName("Scene"), nullptr);
    unloader->onStep = nullptr;
    RunFrame(world);
    std::vector<std::string> steps;
    for (const std::string& l : j.Take())
        if (l.ends_with(":Step")) steps.push_back(l);
    EXPECT_EQ(steps, (std::vector<std::string>{"keep1:Step", "unloader:Step", "keep2:Step",
                                               "keep3:Step"}));
}

}  // namespace
}  // namespace kv::scenetest
