// How the autopilot and the career level number get into a run: the command
// line's --autopilot and --level through the program's launch hook, the
// scenario step {"autopilot": true|false}, and the JSON line a headless run
// prints when the autopilot drove.

#include "engine/app/Application.h"
#include "engine/app/CommandLine.h"
#include "engine/app/ScenarioRunner.h"
#include "engine/scene/Reflection.h"
#include "game/autopilot/Autopilot.h"
#include "game/core/GlobalVariables.h"

namespace kovalane {
namespace {

[[maybe_unused]] const bool kModeNames = kv::RegisterEnum<AutopilotMode>();

[[maybe_unused]] const bool kRegistered = [] {
    kv::AddLaunchHook([](kv::Engine&, const kv::CommandLine& cl) {
        // Before the first scene, so the window's career scene builds this level too.
        if (cl.level) GlobalVariables::iCurrentLevel = *cl.level;
        if (cl.train) GlobalVariables::i_CurrentTrainSelected = *cl.train;
        if (!cl.autopilot.empty())
            Autopilot::Engage(cl.autopilot == "reckless" ? AutopilotMode::Reckless
                                                         : AutopilotMode::Normal);
    });
    kv::AddHeadlessReport([](kv::Engine&) {
        Autopilot* a = Autopilot::Current();
        return a ? a->ReportLine() : std::string();
    });
    kv::RegisterScenarioStep(
        "autopilot", [](kv::Engine&, const kv::Value& step, std::string* message) {
            const kv::Value* on = step.Find("autopilot");
            if (!on || !on->IsBool()) {
                *message = "\"autopilot\" needs true or false";
                return kv::StepStatus::Malformed;
            }
            Autopilot::Engage(on->AsBool() ? AutopilotMode::Normal : AutopilotMode::Off);
            return kv::StepStatus::Done;
        });
    return true;
}();

}  // namespace
}  // namespace kovalane
