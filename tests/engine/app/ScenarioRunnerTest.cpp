// The scenario runner in-process, against a tiny content folder and a probe
// component: what passes, what fails (exit 1) and what is malformed (exit 2).

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "engine/app/ScenarioRunner.h"
#include "engine/core/Log.h"
#include "engine/prefs/Prefs.h"
#include "engine/scene/Component.h"
#include "engine/scene/Reflection.h"
#include "engine/scene/SceneScheduling.h"

namespace kv {

// The numbers are written out because the enum registration below repeats them, and a scenario
// step may compare against either the name or the number.
enum class ProbeMode : int { Idle = 0, Run = 1 };

// Gives the scenario steps something to read, write and call: one member for each kind of value
// they handle, and methods whose effect shows up in a field. The scene in the fixture content
// supplies its own values, so tests expect a count of 3 rather than the 0 set here.
class ScenarioProbe : public Component {
public:
    // Being static, this outlives any one scene or run in the test process, which is what makes it
    // useful for checking that a new run starts clean.
    static int statics;
    int count = 0;
    float speed = 0;
    ProbeMode mode = ProbeMode::Idle;
    // A scenario compares a list as one string joined with #, so these two entries read as a#b;
    // setting it takes a JSON array instead.
    std::vector<std::string> names{"a", "b"};
    // Records the last string dispatched, so a step can tell that a command or a button click
    // really arrived.
    std::string lastCommand;

    void Add(int n) { count += n; }
    void OnCommand(std::string command) { lastCommand = std::move(command); }
    Routine CountLater() {
        // The wait puts the increment in a later frame. Without it the count would already have
        // changed when the step right after the call reads it.
        co_await WaitSeconds{0.1};
        ++count;
    }
    // Takes its argument by value because the routine resumes after the caller has returned; a
    // coroutine keeps its own copy of a value parameter, while a reference could dangle.
    Routine AddLater(int n) {
        co_await WaitSeconds{0.1};
        count += n;
    }
};
// Tests compare against this 10 literally, so changing it means changing their expectations too.
int ScenarioProbe::statics = 10;

namespace {
// Only the side effect of the initialiser matters: it registers the enum names during static
// initialisation. Nothing reads the constant, hence the attribute.
[[maybe_unused]] const bool kProbeMode =
    RegisterEnum<ProbeMode>("ProbeMode", {{"Idle", 0}, {"Run", 1}});
}

// Steps find members by the strings given here, not by the C++ names, so a member left out would
// be reported as unknown.
KV_REGISTER_COMPONENT(ScenarioProbe) {
    t.StaticField("statics", &ScenarioProbe::statics);
    t.Field("count", &ScenarioProbe::count);
    t.Field("speed", &ScenarioProbe::speed);
    t.Field("mode", &ScenarioProbe::mode);
    t.Field("names", &ScenarioProbe::names);
    t.Field("lastCommand", &ScenarioProbe::lastCommand);
    t.Method("Add", &ScenarioProbe::Add);
    t.Method("OnCommand", &ScenarioProbe::OnCommand);
    t.Method("CountLater", &ScenarioProbe::CountLater);
    t.Method("AddLater", &ScenarioProbe::AddLater);
    // Names the method that receives command strings. A class without such an entry, like
    // Transform in the table below, makes a command step malformed.
    t.CommandDispatcher("OnCommand");
}

namespace {

ScenarioOptions FixtureOptions() {
    ScenarioOptions o;
    o.contentDir = std::string(KV_TESTS_DIR) + "/engine/app/fixtures/content";
    return o;
}

// Wraps the steps in a complete scenario and runs it from memory. Any extra text goes in as
// further top-level keys, with the comma added only when there is some: an extra of "prefs": {}
// gives {"name": "t", "prefs": {}, "steps": [...]}. Callers pass the steps without the enclosing
// brackets.
ScenarioResult RunSteps(const std::string& steps, const std::string& extra = "") {
    std::string text =
        "{\"name\": \"t\", " + extra + (extra.empty() ? "" : ", ") + "\"steps\": [" + steps + "]}";
    return RunScenarioText(text, "inline", FixtureOptions());
}

using Outcome = ScenarioResult::Outcome;

// All steps share one run, so their order matters: count starts at 3 from the scene, Add brings it
// to 7, and the probe is not consulted again once the other scene is loaded.
TEST(ScenarioRunner, EveryCoreFormPasses) {
    ScenarioResult r = RunSteps(R"(
        {"frames": 1},
        {"expect": "ScenarioProbe.count", "equals": 3},
        {"expect": "Probe:ScenarioProbe.speed", "near": 1.5, "within": 0.001},
        {"expect": "ScenarioProbe.mode", "equals": "Idle"},
        {"set": "ScenarioProbe.mode", "value": "Run"},
        {"expect": "ScenarioProbe.mode", "equals": 1},
        {"expect": "ScenarioProbe.names", "equals": "a#b"},
        {"set": "ScenarioProbe.names", "value": ["x", "y", "z"]},
        {"expect": "ScenarioProbe.names", "equals": "x#y#z"},
        {"expect": "ScenarioProbe.statics", "equals": 10},
        {"call": "ScenarioProbe.Add", "args": [4], "on": "Probe"},
        {"expect": "ScenarioProbe.count", "equals": 7},
        {"command": "BTN_GO", "to": "ScenarioProbe"},
        {"expect": "ScenarioProbe.lastCommand", "equals": "BTN_GO"},
        {"expect_active": "Probe/Hidden", "equals": false},
        {"expect": "Probe:Transform.localPosition", "near": [0, 0, 0]},
        {"load": "Other"},
        {"expect": "Scene.name", "equals": "Other"},
        {"expect_active": "Else", "equals": true},
        {"expect": "Adverts.showing", "equals": false},
        {"set": "Adverts.rewardedAvailable", "value": false},
        {"expect": "Adverts.rewardedAvailable", "equals": false}
    )");
    EXPECT_EQ(r.outcome, Outcome::Passed) << r.message;
}

// A click has to reach the probe as a command string, whereas press and release are separate steps
// so that the held state in between can be observed.
TEST(ScenarioRunner, ClicksGoThroughTheInterfaceToTheDispatcher) {
    ScenarioResult r = RunSteps(R"(
        {"load": "Buttons"},
        {"frames": 1},
        {"click": "Go"},
        {"expect": "ScenarioProbe.lastCommand", "equals": "BTN_GO"},
        {"press": "Go"},
        {"expect": "Go:Button.isPressed", "equals": true},
        {"release": "Go"},
        {"expect": "Go:Button.isPressed", "equals": false}
    )");
    EXPECT_EQ(r.outcome, Outcome::Passed) << r.message;
    // A button that exists but cannot be clicked is a failed run, not a malformed one, because the
    // step itself is well formed.
    r = RunSteps(R"({"load": "Buttons"}, {"click": "Off"})");
    EXPECT_EQ(r.outcome, Outcome::Failed);
    EXPECT_NE(r.message.find("not clickable"), std::string::npos) << r.message;
}

// Both calls return at their first wait, so count is still 3 straight afterwards. The ten frames
// must cover the 0.1 second wait, after which 3 + 1 + 10 gives 14.
TEST(ScenarioRunner, ARoutineMethodCalledByNameRuns) {
    ScenarioResult r = RunSteps(R"(
        {"call": "ScenarioProbe.CountLater"},
        {"call": "ScenarioProbe.AddLater", "args": [10]},
        {"expect": "ScenarioProbe.count", "equals": 3},
        {"frames": 10},
        {"expect": "ScenarioProbe.count", "equals": 14}
    )");
    EXPECT_EQ(r.outcome, Outcome::Passed) << r.message;
}

TEST(ScenarioRunner, EachFileIsAFreshGame) {
    // Leaves a changed static and a stored preference behind. The assertion stops the test here if
    // that did not work, since the second run would otherwise prove nothing.
    ASSERT_EQ(RunSteps(R"({"set": "ScenarioProbe.statics", "value": 99},
                     {"set_pref": "k", "value": 5})")
                  .outcome,
              Outcome::Passed);
    // Same process, new run: the static must be back at 10 and the preference gone.
    ScenarioResult r = RunSteps(R"({"expect": "ScenarioProbe.statics", "equals": 10},
                              {"expect_pref": "k", "absent": true})");
    EXPECT_EQ(r.outcome, Outcome::Passed) << r.message;
}

// There is no frames step before the expectations, so the preferences from the top level have to
// be in the store already when the first step runs.
TEST(ScenarioRunner, PrefsAndGlobalsAreInPlaceBeforeTheFirstScene) {
    ScenarioResult r = RunSteps(R"({"expect_pref": "coins", "equals": 12},
                              {"expect_pref": "name", "equals": "x"})",
                                R"("prefs": {"coins": 12, "name": "x"})");
    EXPECT_EQ(r.outcome, Outcome::Passed) << r.message;
}

// One row of the table of bad scenarios. The name becomes part of the test name, so it must be
// unique and made of letters and digits. The step is the zero-based index of the one at fault: a
// bad second step gives 1.
struct BadCase {
    const char* name;
    const char* steps;
    Outcome outcome;
    const char* message;  // a part of the message
    int step;
};

class ScenarioRunnerBad : public ::testing::TestWithParam<BadCase> {};

// Checks the outcome, the wording and the step index together, so a row cannot pass by going wrong
// for a different reason or at a different step.
TEST_P(ScenarioRunnerBad, ReportsTheStepAndWhy) {
    const BadCase& c = GetParam();
    ScenarioResult r = RunSteps(c.steps);
    EXPECT_EQ(r.outcome, c.outcome) << r.message;
    EXPECT_NE(r.message.find(c.message), std::string::npos) << r.message;
    EXPECT_EQ(r.step, c.step);
}

// Failed means the step made sense but the running game did not match it, such as a wrong value, a
// missing object or a timeout. Malformed means the step itself cannot be right: an unknown class,
// field, scene or key, a value of the wrong type, or a number out of range. Put a new row under
// whichever applies, because the two lead to different exit codes.
INSTANTIATE_TEST_SUITE_P(
    Table, ScenarioRunnerBad,
    ::testing::Values(
        BadCase{"wrongValue", R"({"frames": 1}, {"expect": "ScenarioProbe.count", "equals": 5})",
                Outcome::Failed, "expected 5, actual 3", 1},
        BadCase{"missingObject", R"({"expect": "Nobody:ScenarioProbe.count", "equals": 5})",
                Outcome::Failed, "no object at Nobody", 0},
        BadCase{"untilTimesOut", R"({"until": "ScenarioProbe.count", "equals": 9, "timeout": 0.2})",
                Outcome::Failed, "timed out", 0},
        BadCase{"notOnACanvas", R"({"click": "Probe"})", Outcome::Failed, "not clickable", 0},
        BadCase{"noSuchElement", R"({"press": "Nowhere"})", Outcome::Failed, "no object named", 0},
        BadCase{"autopilotNotABool", R"({"autopilot": "yes"})", Outcome::Malformed,
                "needs true or false", 0},
        BadCase{"noAdvertToClose", R"({"advert": "close"})", Outcome::Failed, "no advert", 0},
        BadCase{"advertWhat", R"({"advert": "skip"})", Outcome::Malformed, "takes", 0},
        BadCase{"badKeyName", R"({"key": "Spcae"})", Outcome::Malformed, "unknown key name", 0},
        BadCase{"prefMismatch", R"({"set_pref": "a", "value": "s"},
                                   {"expect_pref": "a", "equals": 1})",
                Outcome::Failed, "actual \"s\"", 1},
        BadCase{"logAbsent", R"({"expect_log": "no such line ever"})", Outcome::Failed,
                "no log line", 0},
        BadCase{"unknownKind", R"({"frames": 1}, {"jump": 3})", Outcome::Malformed,
                "unknown step kind", 1},
        BadCase{"unknownClass", R"({"expect": "Nope.count", "equals": 1})", Outcome::Malformed,
                "no class named Nope", 0},
        BadCase{"unknownField", R"({"expect": "ScenarioProbe.nope", "equals": 1})",
                Outcome::Malformed, "has no field nope", 0},
        BadCase{"wrongType", R"({"expect": "ScenarioProbe.count", "equals": "lots"})",
                Outcome::Malformed, "expected", 0},
        BadCase{"badEnumName", R"({"set": "ScenarioProbe.mode", "value": "Fly"})",
                Outcome::Malformed, "Fly", 0},
        BadCase{"typoKey", R"({"expect": "ScenarioProbe.count", "equal": 3})", Outcome::Malformed,
                "unknown key \"equal\"", 0},
        BadCase{"arity", R"({"call": "ScenarioProbe.Add", "args": []})", Outcome::Malformed,
                "takes 1 argument", 0},
        BadCase{"argType", R"({"call": "ScenarioProbe.Add", "args": ["x"]})", Outcome::Malformed,
                "argument 1", 0},
        BadCase{"noDispatcher", R"({"command": "X", "to": "Transform"})", Outcome::Malformed,
                "does not take command strings", 0},
        BadCase{"unknownScene", R"({"load": "Nowhere"})", Outcome::Malformed,
                "no scene named Nowhere", 0},
        // 1e300 seconds used to overflow the frame count: a pass without running.
        BadCase{"secondsPastTheRange", R"({"seconds": 1e300})", Outcome::Malformed,
                "\"seconds\" needs a number from 0 to 1000000", 0},
        BadCase{"timeoutPastTheRange",
                R"({"until": "ScenarioProbe.count", "equals": 9, "timeout": 1e300})",
                Outcome::Malformed, "\"timeout\" needs a number of seconds", 0},
        BadCase{"untilAboveTimesOut",
                R"({"until": "ScenarioProbe.count", "above": 100, "timeout": 0.2})",
                Outcome::Failed, "timed out: expected above 100, actual 3", 0},
        BadCase{"untilTwoComparisons",
                R"({"until": "ScenarioProbe.count", "equals": 3, "not": 4, "timeout": 1})",
                Outcome::Malformed, "needs exactly one of", 0}),
    [](const auto& info) { return std::string(info.param.name); });

// Two errors outside any step: a misspelt top-level key, which the message must quote, and text
// that is not JSON, where the message must mention a line.
TEST(ScenarioRunner, MalformedTopLevelIsReportedWithoutAStep) {
    ScenarioResult r =
        RunScenarioText(R"({"steps": [], "sceen": "Start"})", "inline", FixtureOptions());
    EXPECT_EQ(r.outcome, Outcome::Malformed);
    EXPECT_NE(r.message.find("sceen"), std::string::npos);
    r = RunScenarioText("{ not json", "inline", FixtureOptions());
    EXPECT_EQ(r.outcome, Outcome::Malformed);
    EXPECT_NE(r.message.find("line"), std::string::npos) << r.message;
}

TEST(ScenarioRunner, SeveralFilesGiveOneLineEachAndATotal) {
    const std::string dir = std::string(KV_TESTS_DIR) + "/engine/app/fixtures/scenarios";
    std::ostringstream out;
    // One failing file is enough to make the whole batch return 1, but the files still each get
    // their own line.
    int code = RunScenarios({dir + "/pass.json", dir + "/fail.json"}, FixtureOptions(), out);
    EXPECT_EQ(code, 1);
    EXPECT_NE(out.str().find("PASS "), std::string::npos) << out.str();
    EXPECT_NE(out.str().find("FAIL "), std::string::npos) << out.str();
    EXPECT_NE(out.str().find("1 passed, 1 failed"), std::string::npos) << out.str();
    std::ostringstream out2;
    // Given a folder, the runner takes the scenario files inside it. The code is now 2, as a
    // malformed file outranks a failed one, yet the total counts both as failed: 1 passed, 2
    // failed.
    EXPECT_EQ(RunScenarios({dir}, FixtureOptions(), out2), 2) << out2.str();
    EXPECT_NE(out2.str().find("1 passed, 2 failed"), std::string::npos) << out2.str();
}

}  // namespace
}  // namespace kv
