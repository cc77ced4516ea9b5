// Scenario steps and values that belong to the input, interface and audio
// modules. They act through the same paths a player's fingers and keys take:
// the interface's press/release/click, the input state's key events.

#include <string>

#include "engine/app/Engine.h"
#include "engine/app/ScenarioRunner.h"
#include "engine/audio/Audio.h"
#include "engine/input/InputState.h"
#include "engine/input/Key.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "engine/services/internal/SimulatedMediation.h"
#include "engine/ui/Ui.h"
#include "engine/ui/internal/UiSystem.h"

namespace kv {
namespace {

// Looks up the object named under the step's own key, so {"press": "Menu/Play"} searches for
// Menu/Play. CheckStep in the runner has already required a non-empty string there, which is why
// the result of Find is used untested. A null return comes with the reason in message, and the
// callers turn it into a Failed step.
GameObject* Element(Engine& engine, const Value& step, const char* kind, std::string* message) {
    const std::string& name = step.Find(kind)->AsString();
    GameObject* o = engine.world().FindByPath(name, true);
    if (!o) *message = "no object named " + name;
    return o;
}

// Turns the interface's yes or no into a step result. The message is written only on a refusal,
// and a refusal without a reason gets a general sentence so that the report is not left blank.
StepStatus Outcome(bool ok, const std::string& why, std::string* message) {
    if (ok) return StepStatus::Done;
    *message = why.empty() ? "the element did not take it" : why;
    return StepStatus::Failed;
}

// Builds the handler for one Ui function. The function is a template argument, so the lambda has
// only kind to carry. It keeps kind as a bare pointer, so the text must outlive the handler table,
// as the literals passed at registration do.
template <bool (*Act)(GameObject&, std::string*)>
ScenarioStepHandler PointerStep(const char* kind) {
    return [kind](Engine& engine, const Value& step, std::string* message) {
        GameObject* o = Element(engine, step, kind, message);
        if (!o) return StepStatus::Failed;
        std::string why;
        return Outcome(Act(*o, &why), why, message);
    };
}

StepStatus DragStep(Engine& engine, const Value& step, std::string* message) {
    GameObject* o = Element(engine, step, "drag", message);
    if (!o) return StepStatus::Failed;
    // CheckStep has already made sure that "to" is a list of exactly two numbers, so both are read
    // without a size or type test.
    const Value::Array& to = step.Find("to")->AsArray();
    std::string why;
    const Vec2 point(static_cast<float>(to[0].AsDouble()), static_cast<float>(to[1].AsDouble()));
    return Outcome(Ui::Drag(*o, point, &why), why, message);
}

StepStatus SliderStep(Engine& engine, const Value& step, std::string* message) {
    GameObject* o = Element(engine, step, "slider", message);
    if (!o) return StepStatus::Failed;
    std::string why;
    const float value = static_cast<float>(step.Find("value")->AsDouble());
    return Outcome(Ui::SetSliderValue(*o, value, &why), why, message);
}

StepStatus KeyStep(Engine& engine, const Value& step, std::string* message) {
    const std::string& name = step.Find("key")->AsString();
    const Key key = KeyFromName(name);
    // CheckStep only demands a non-empty string, so a name is first resolved here, when the step
    // is reached. An unknown one counts as a malformed file, not as a failed game.
    if (key == Key::Unknown) {
        *message = "unknown key name \"" + name + "\"";
        return StepStatus::Malformed;
    }
    const Value* a = step.Find("action");
    const std::string action = a ? a->AsString() : "tap";
    InputState& input = engine.input();
    // A "down" leaves the key held across the following steps until an "up" for the same key is
    // injected.
    if (action == "down") {
        input.InjectKey(key, true);
    } else if (action == "up") {
        input.InjectKey(key, false);
    } else {
        // A tap needs a frame between the two events so that the game gets to run once with the
        // key down. The release comes after that frame, so the game sees it in the next frame that
        // any later step runs.
        input.InjectKey(key, true);
        AdvanceScenarioFrame(engine);
        input.InjectKey(key, false);
    }
    return StepStatus::Done;
}

// {"wheel": {"over": "Name", "notches": [x, y]}} rests the mouse on the
// element's centre and turns the wheel for one frame, through the input state
// as the window's wheel does; a single number is that many notches up (+) or down.
StepStatus WheelStep(Engine& engine, const Value& step, std::string* message) {
    // CheckStep has no branch for this kind, so the whole shape of the value is tested here before
    // anything is injected. A value that is not an object leaves both pointers null and ends in
    // the same message as a missing key.
    const Value& what = *step.Find("wheel");
    const Value* over = what.IsObject() ? what.Find("over") : nullptr;
    const Value* notches = what.IsObject() ? what.Find("notches") : nullptr;
    if (!over || !over->IsString() || !notches) {
        *message = "\"wheel\" takes {\"over\": \"Name\", \"notches\": [x, y] or y}";
        return StepStatus::Malformed;
    }
    // Only the two known keys may appear inside the object. Even "comment" is refused here, as it
    // is allowed beside "wheel" but not within it.
    for (const auto& [key, value] : what.AsObject())
        if (key != "over" && key != "notches") {
            *message = "unknown key \"" + key + "\" in a wheel step";
            return StepStatus::Malformed;
        }
    Vec2 turn(0, 0);
    if (notches->IsNumber()) {
        turn.y = static_cast<float>(notches->AsDouble());
    } else if (notches->IsArray() && notches->Size() == 2 && notches->AsArray()[0].IsNumber() &&
               notches->AsArray()[1].IsNumber()) {
        turn = Vec2(static_cast<float>(notches->AsArray()[0].AsDouble()),
                    static_cast<float>(notches->AsArray()[1].AsDouble()));
    } else {
        *message = "\"notches\" needs [x, y] or a number";
        return StepStatus::Malformed;
    }
    GameObject* o = engine.world().FindByPath(over->AsString(), true);
    if (!o) {
        *message = "no object named " + over->AsString();
        return StepStatus::Failed;
    }
    Vec4 rect;
    // The rectangle is needed to place the mouse, so an element without one in the window is
    // refused in the same way as one that cannot be clicked.
    if (!Ui::IsClickable(*o) || !engine.ui().WindowRect(*o, &rect)) {
        *message = "not clickable";
        return StepStatus::Failed;
    }
    InputState& input = engine.input();
    // In rect, x and y are the corner and z and w the width and height. A rect of (100, 40, 200,
    // 60) puts the mouse at (200, 70). The move comes before the wheel so that both belong to the
    // same frame, with the mouse already over the element.
    input.InjectMouseMove(Vec2(rect.x + rect.z * 0.5f, rect.y + rect.w * 0.5f));
    input.InjectWheel(turn);
    AdvanceScenarioFrame(engine);
    return StepStatus::Done;
}

// {"advert": "close"} presses the advert's close button.
StepStatus AdvertStep(Engine& engine, const Value& step, std::string* message) {
    const Value& what = *step.Find("advert");
    if (!what.IsString() || what.AsString() != "close") {
        *message = "\"advert\" takes \"close\"";
        return StepStatus::Malformed;
    }
    if (engine.adverts().Close()) return StepStatus::Done;
    *message = "no advert that can be closed is showing";
    return StepStatus::Failed;
}

// Makes a readable and writable target from a getter and setter pair. The engine is looked up at
// each call and not captured, because every scenario file builds a new one while the registered
// target stays. Without an engine a read gives false.
ScenarioEngineTarget AdvertSwitch(bool (SimulatedMediation::*get)() const,
                                  void (SimulatedMediation::*set)(bool), const char* name) {
    return {[get] {
                Engine* e = Engine::Current();
                return Value(e ? (e->adverts().*get)() : false);
            },
            [set, name](const Value& v, std::string* error) {
                Engine* e = Engine::Current();
                if (!v.IsBool()) {
                    *error = std::string(name) + " needs true or false";
                    return false;
                }
                // The type is checked first, so a wrong value is refused even with no engine
                // running. A bool is then accepted but has nothing to act on.
                if (e) (e->adverts().*set)(v.AsBool());
                return true;
            }};
}

// Makes a target with a read function only; the empty second half means there is nothing to write
// with. Without an engine the read gives an empty Value.
ScenarioEngineTarget AdvertValue(std::function<Value(const SimulatedMediation&)> read) {
    return {[read] {
                Engine* e = Engine::Current();
                return e ? read(e->adverts()) : Value();
            },
            {}};
}

// The lambda runs once while the program's static objects are initialised, and the constant exists
// only to trigger it. This may happen before the runner's own globals are ready, which works
// because StepHandlers builds its table on first use. "wheel" is absent from the runner's fixed
// lists and is known to CheckStep only through this registration.
[[maybe_unused]] const bool kRegistered = [] {
    RegisterScenarioStep("press", PointerStep<&Ui::Press>("press"));
    RegisterScenarioStep("release", PointerStep<&Ui::Release>("release"));
    RegisterScenarioStep("click", PointerStep<&Ui::Click>("click"));
    RegisterScenarioStep("drag", &DragStep);
    RegisterScenarioStep("slider", &SliderStep);
    RegisterScenarioStep("key", &KeyStep);
    RegisterScenarioStep("advert", &AdvertStep);
    RegisterScenarioStep("wheel", &WheelStep);
    RegisterScenarioTarget(
        "Adverts.interstitials",
        AdvertSwitch(&SimulatedMediation::interstitialsEnabled,
                     &SimulatedMediation::SetInterstitialsEnabled, "Adverts.interstitials"));
    RegisterScenarioTarget(
        "Adverts.rewardedAvailable",
        AdvertSwitch(&SimulatedMediation::IsRewardedVideoAvailable,
                     &SimulatedMediation::SetRewardedAvailable, "Adverts.rewardedAvailable"));
    RegisterScenarioTarget("Adverts.showing", AdvertValue([](const SimulatedMediation& a) {
                               return Value(a.IsShowing());
                           }));
    RegisterScenarioTarget(
        "Adverts.interstitialReady",
        AdvertValue([](const SimulatedMediation& a) { return Value(a.IsInterstitialReady()); }));
    RegisterScenarioTarget("Adverts.rewards", AdvertValue([](const SimulatedMediation& a) {
                               return Value(a.rewardsSent());
                           }));
    // The volume is a float in Audio and a double in a Value, so it is converted in both
    // directions. A value such as 0.3 may not come back exactly equal, which "near" allows for.
    RegisterScenarioTarget("Audio.masterVolume",
                           {[] { return Value(static_cast<double>(Audio::masterVolume())); },
                            [](const Value& v, std::string* e) {
                                if (!v.IsNumber()) {
                                    *e = "Audio.masterVolume needs a number";
                                    return false;
                                }
                                Audio::setMasterVolume(static_cast<float>(v.AsDouble()));
                                return true;
                            }});
    return true;
}();

}  // namespace
}  // namespace kv
