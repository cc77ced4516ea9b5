// The scenario runner. A file is checked as a whole before anything runs, so
// a typo in step 40 is reported as a malformed file at once instead of after
// a long run; then each file gets a fresh game: statics back to their initial
// values, a new engine, an empty profile in a folder of its own. Steps that
// belong to modules (pointer, keys, autopilot) come from a table the modules
// fill; a step whose module is missing fails loudly, never passes silently.

#include "engine/app/ScenarioRunner.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <map>
#include <ostream>
#include <set>
#include <sstream>
#include <system_error>

#include "engine/app/Engine.h"
#include "engine/app/Screen.h"
#include "engine/core/Log.h"
#include "engine/input/InputState.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/scene/ContentLibrary.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Reflection.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/World.h"
#include "engine/time/GameClock.h"
#include "engine/time/Time.h"

namespace kv {
namespace fs = std::filesystem;

namespace {

// The table is a local static so that it is built on first use. Modules register from their own
// static initialisers, whose order across source files is not fixed, and a plain global might not
// exist yet at that moment.
std::map<std::string, ScenarioStepHandler, std::less<>>& StepHandlers() {
    static std::map<std::string, ScenarioStepHandler, std::less<>> handlers;
    return handlers;
}

// Step kinds whose work lives in other modules. Until a module registers its
// handler the step parses and then fails with a clear message.
const std::set<std::string, std::less<>> kModuleSteps = {
    "press", "release", "click", "drag", "slider", "key", "autopilot", "advert"};

// RunStep carries out these kinds itself and tests for them before it looks at the handler table.
// A handler registered under one of these names would therefore never be called.
const std::set<std::string, std::less<>> kCoreSteps = {
    "frames",   "seconds",     "until",  "load",        "command",       "call",      "set",
    "set_pref", "delete_pref", "expect", "expect_pref", "expect_active", "expect_log"};

// Keys each step kind may carry besides its own; "comment" is allowed everywhere.
const std::map<std::string, std::set<std::string>, std::less<>> kStepKeys = {
    {"frames", {}},
    {"seconds", {}},
    {"until", {"equals", "not", "above", "below", "near", "within", "timeout"}},
    {"load", {}},
    {"press", {}},
    {"release", {}},
    {"click", {}},
    {"drag", {"to"}},
    {"slider", {"value"}},
    {"key", {"action"}},
    {"command", {"to"}},
    {"call", {"args", "on"}},
    {"set", {"value"}},
    {"set_pref", {"value"}},
    {"delete_pref", {}},
    {"expect", {"equals", "not", "above", "below", "near", "within"}},
    {"expect_pref", {"equals", "absent"}},
    {"expect_active", {"equals"}},
    {"expect_log", {"absent"}},
    {"autopilot", {}},
    {"advert", {}},
};

// Values appear in messages as JSON, so the string "5" and the number 5 can be told apart.
std::string Quote(const Value& v) {
    return v.ToJson();
}

// What CheckStep worked out for one step, kept so that RunStep need not parse names again. The raw
// pointer leads into the parsed document, which must outlive it. Which other fields are filled
// depends on the kind: a "frames" step has only kind and raw.
struct ParsedStep {
    std::string kind;
    const Value* raw = nullptr;
    ScenarioTarget target;  // until, set, expect
    Value expected;         // normalised to the target's type
    const MethodInfo* method = nullptr;
    const TypeInfo* type = nullptr;  // call, command
};

// Checks and runs one scenario document, and is used once. Run calls CheckFile, which fills steps_
// and parsed_, and then Execute, which builds the game and walks through parsed_. Methods
// returning bool use false for "stop now", with the reason already stored in result_. If nothing
// calls Malformed or Fail, the outcome stays as ScenarioResult was constructed.
class FileRun {
public:
    FileRun(const Value& doc, std::string label, const ScenarioOptions& options)
        : doc_(doc), label_(std::move(label)), options_(options) {}

    // The name is taken before the check so that a malformed file is still reported under it. With
    // checkOnly set, a file that passes the check returns here and no engine or profile folder is
    // made.
    ScenarioResult Run() {
        result_.name = label_;
        if (const Value* n = doc_.Find("name"); n && n->IsString()) result_.name = n->AsString();
        if (!CheckFile() || options_.checkOnly) return result_;
        return Execute();
    }

private:
    // ---- checking -------------------------------------------------------

    bool Malformed(int step, std::string message) {
        // Always returns false, so a check can record the problem and leave in one return
        // statement. A step of -1 stands for the file as a whole. With any other number steps_
        // must already be set, because the step's JSON is quoted in the message. Numbers count
        // from 0, so the first step is "step 0".
        result_.outcome = ScenarioResult::Outcome::Malformed;
        result_.step = step;
        result_.message = step >= 0 ? "step " + std::to_string(step) + " " +
                                          Quote(steps_->AsArray()[step]) + ": " + message
                                    : message;
        return false;
    }

    bool CheckFile() {
        if (!doc_.IsObject()) return Malformed(-1, "a scenario file is a JSON object");
        static const std::set<std::string> kTop = {"name",  "seed",  "prefs",  "globals",
                                                   "scene", "steps", "comment"};
        for (const auto& [key, value] : doc_.AsObject())
            if (!kTop.count(key)) return Malformed(-1, "unknown key \"" + key + "\"");
        if (const Value* s = doc_.Find("seed"); s && (!s->IsInt() || s->AsInt() < 0))
            return Malformed(-1, "\"seed\" must be a whole number");
        if (const Value* p = doc_.Find("prefs")) {
            if (!p->IsObject()) return Malformed(-1, "\"prefs\" must be an object");
            // Whole numbers are limited to 32 bits because RunInFreshGame later casts them to int.
            // 2147483647 passes and 2147483648 is refused.
            for (const auto& [key, value] : p->AsObject())
                if (!(value.IsInt() || value.IsString()) ||
                    (value.IsInt() && (value.AsInt() < INT32_MIN || value.AsInt() > INT32_MAX)))
                    return Malformed(
                        -1, "prefs \"" + key + "\": an int or a string, got " + Quote(value));
        }
        if (const Value* g = doc_.Find("globals")) {
            if (!g->IsObject()) return Malformed(-1, "\"globals\" must be an object");
            // This is a trial run of the parsing and conversion that the write will need. The
            // normalised value is dropped; only the error matters here, so that a wrong name or
            // type is reported before a game is started.
            for (const auto& [key, value] : g->AsObject()) {
                ScenarioTarget t;
                std::string error;
                Value normalized;
                if (!t.Parse("GlobalVariables." + key, &error) ||
                    !t.Normalize(value, &normalized, &error))
                    return Malformed(-1, "globals: " + error);
            }
        }
        if (const Value* s = doc_.Find("scene"); s && !s->IsString())
            return Malformed(-1, "\"scene\" must be a scene name");
        steps_ = doc_.Find("steps");
        if (!steps_ || !steps_->IsArray()) return Malformed(-1, "\"steps\" must be a list");
        // The list gets its full size before the loop, so parsed_[i] always belongs to step i and
        // the reference that CheckStep holds is not moved by growth. The first bad step ends the
        // check.
        parsed_.resize(steps_->Size());
        for (std::size_t i = 0; i < steps_->Size(); ++i)
            if (!CheckStep(static_cast<int>(i))) return false;
        return true;
    }

    // Checks the comparison part shared by "expect" and "until". The caller must have parsed
    // p.target first, because values are converted to its type and "above" and "below" ask whether
    // it is numeric.
    bool CheckComparison(int i, ParsedStep& p, const Value& step) {
        static const char* kKinds[] = {"equals", "not", "above", "below", "near"};
        int found = 0;
        for (const char* k : kKinds)
            if (step.Find(k)) ++found;
        // Matches relies on this count. It takes the first comparison it finds and treats "near"
        // as the only one left, so a step with none would make it read through a null pointer.
        if (found != 1) return Malformed(i, "needs exactly one of equals, not, above, below, near");
        std::string error;
        for (const char* k : {"equals", "not"})
            if (const Value* v = step.Find(k)) {
                // The wanted value is stored in the target's own type, so Matches can use plain
                // equality on what the target reads later.
                if (!p.target.Normalize(*v, &p.expected, &error)) return Malformed(i, error);
            }
        for (const char* k : {"above", "below"})
            if (const Value* v = step.Find(k)) {
                if (!v->IsNumber())
                    return Malformed(i, std::string("\"") + k + "\" needs a number");
                if (!p.target.IsNumeric())
                    return Malformed(i, std::string("\"") + k + "\" needs a numeric target");
            }
        // Only the element types of a list are checked here. Its length is compared with the
        // actual value in Matches, so a list of the wrong length is a failed step and not a
        // malformed file.
        if (const Value* v = step.Find("near")) {
            bool ok = v->IsNumber();
            if (v->IsArray()) {
                ok = true;
                for (const Value& e : v->AsArray()) ok = ok && e.IsNumber();
            }
            if (!ok) return Malformed(i, "\"near\" needs a number or a list of numbers");
        }
        if (const Value* w = step.Find("within"); w && (!w->IsNumber() || w->AsDouble() < 0))
            return Malformed(i, "\"within\" needs a number >= 0");
        // The other comparisons do not read a tolerance, so one given beside them is refused
        // instead of being silently ignored.
        if (step.Find("within") && !step.Find("near"))
            return Malformed(i, "\"within\" goes with \"near\"");
        return true;
    }

    // Checks a required text and copies it to out. On failure the error is already recorded, so
    // callers just return false. An empty string is treated like a missing key.
    bool NeedString(int i, const Value& step, const char* key, std::string* out) {
        const Value* v = step.Find(key);
        if (!v || !v->IsString() || v->AsString().empty())
            return Malformed(i, std::string("\"") + key + "\" needs a non-empty string");
        *out = v->AsString();
        return true;
    }

    // Checks one step in three passes: find its kind, check its keys, then check the values by
    // kind. Whatever is accepted here is read without further tests in RunStep and in the module
    // handlers, so a new value used there needs its rule here or in its handler.
    bool CheckStep(int i) {
        const Value& step = steps_->AsArray()[i];
        ParsedStep& p = parsed_[i];
        p.raw = &step;
        if (!step.IsObject()) return Malformed(i, "a step is a JSON object");
        for (const auto& [key, value] : step.AsObject()) {
            // The handler table is asked too, so a module can add a kind that neither list names;
            // "wheel" comes in this way. A step like {"press": "A", "click": "B"} has two kinds
            // and is refused, since one step does one thing.
            if (kCoreSteps.count(key) || kModuleSteps.count(key) || StepHandlers().count(key)) {
                if (!p.kind.empty()) return Malformed(i, "two step kinds in one step");
                p.kind = key;
            }
        }
        if (p.kind.empty()) return Malformed(i, "unknown step kind");
        auto allowed = kStepKeys.find(p.kind);
        // This needs its own loop because the allowed keys depend on the kind, and an extra key
        // may come before the kind in the first loop. A kind without an entry in kStepKeys may
        // carry only its own key and "comment".
        for (const auto& [key, value] : step.AsObject()) {
            if (key == p.kind || key == "comment") continue;
            if (allowed == kStepKeys.end() || !allowed->second.count(key))
                return Malformed(i, "unknown key \"" + key + "\" in a " + p.kind + " step");
        }
        // The kind was taken from the step's own keys, so this lookup cannot come back null.
        const Value& head = *step.Find(p.kind);
        std::string s, error;
        if (p.kind == "frames") {
            if (!head.IsInt() || head.AsInt() < 0) return Malformed(i, "\"frames\" needs a count");
        } else if (p.kind == "seconds") {
            // Beyond the runner's range a frame count would overflow to nonsense.
            if (!head.IsNumber() || head.AsDouble() < 0 || head.AsDouble() > kMaxScenarioSeconds)
                return Malformed(i, "\"seconds\" needs a number from 0 to " +
                                        std::to_string(int(kMaxScenarioSeconds)));
        } else if (p.kind == "until") {
            if (!NeedString(i, step, "until", &s)) return false;
            if (!p.target.Parse(s, &error)) return Malformed(i, error);
            const Value* t = step.Find("timeout");
            // A timeout is required and must be above 0, so an "until" that never comes true still
            // ends. The upper limit keeps the frame count within range, as for "seconds".
            if (!t || !t->IsNumber() || t->AsDouble() <= 0 || t->AsDouble() > kMaxScenarioSeconds)
                return Malformed(i, "\"timeout\" needs a number of seconds above 0, at most " +
                                        std::to_string(int(kMaxScenarioSeconds)));
            if (!CheckComparison(i, p, step)) return false;
        } else if (p.kind == "load") {
            if (!NeedString(i, step, "load", &s)) return false;
        } else if (p.kind == "command") {
            std::string to;
            if (!NeedString(i, step, "command", &s) || !NeedString(i, step, "to", &to))
                return false;
            p.type = TypeRegistry::Get().Find(to);
            if (!p.type) return Malformed(i, "no class named " + to);
            // The command method may be declared on a base class, so the search climbs from the
            // named class until one is found. p.type stays the class the step named, and Call
            // looks for a component of that type, not of the base.
            for (const TypeInfo* t = p.type; t && !p.method; t = t->base())
                if (!t->commandMethod.empty()) p.method = t->FindMethod(t->commandMethod);
            if (!p.method) return Malformed(i, to + " does not take command strings");
        } else if (p.kind == "call") {
            if (!NeedString(i, step, "call", &s)) return false;
            // The split is at the last dot, so class names may contain dots themselves:
            // "Game.Shop.Open" means the method Open of the class Game.Shop.
            auto dot = s.rfind('.');
            if (dot == std::string::npos) return Malformed(i, "\"call\" needs Class.Method");
            p.type = TypeRegistry::Get().Find(s.substr(0, dot));
            if (!p.type) return Malformed(i, "no class named " + s.substr(0, dot));
            const Value* args = step.Find("args");
            if (args && !args->IsArray()) return Malformed(i, "\"args\" needs a list");
            std::size_t n = args ? args->Size() : 0;
            // The argument count takes part in the lookup and is compared again below, so a method
            // found with another arity gives a message stating how many arguments it takes.
            p.method = p.type->FindMethod(s.substr(dot + 1), static_cast<int>(n));
            if (!p.method)
                return Malformed(i, p.type->name + " has no method " + s.substr(dot + 1));
            if (static_cast<int>(n) != p.method->arity)
                return Malformed(i, p.type->name + "." + p.method->name + " takes " +
                                        std::to_string(p.method->arity) + " argument(s), got " +
                                        std::to_string(n));
            if (const Value* on = step.Find("on"); on && !on->IsString())
                return Malformed(i, "\"on\" needs an object path");
            if (p.method->isStatic && step.Find("on"))
                return Malformed(i, "\"on\" makes no sense for a static method");
        } else if (p.kind == "set") {
            if (!NeedString(i, step, "set", &s)) return false;
            if (!p.target.Parse(s, &error)) return Malformed(i, error);
            const Value* v = step.Find("value");
            if (!v) return Malformed(i, "needs \"value\"");
            // The conversion serves as a type check before the run. When the step runs, Write is
            // given the raw value again and not this result.
            if (!p.target.Normalize(*v, &p.expected, &error)) return Malformed(i, error);
        } else if (p.kind == "set_pref") {
            if (!NeedString(i, step, "set_pref", &s)) return false;
            const Value* v = step.Find("value");
            if (!v || !(v->IsInt() || v->IsString()))
                return Malformed(i, "\"value\" needs an int or a string");
            // The store keeps 32-bit ints; a wider one would be written as some other number.
            if (v->IsInt() && (v->AsInt() < INT32_MIN || v->AsInt() > INT32_MAX))
                return Malformed(i, "\"value\" is outside the range of a stored int");
        } else if (p.kind == "delete_pref") {
            if (!NeedString(i, step, "delete_pref", &s)) return false;
        } else if (p.kind == "expect") {
            if (!NeedString(i, step, "expect", &s)) return false;
            if (!p.target.Parse(s, &error)) return Malformed(i, error);
            if (!CheckComparison(i, p, step)) return false;
        } else if (p.kind == "expect_pref") {
            if (!NeedString(i, step, "expect_pref", &s)) return false;
            const Value* eq = step.Find("equals");
            const Value* absent = step.Find("absent");
            // Equal truth values mean that both keys or neither were given, so this one test
            // demands exactly one of them.
            if (bool(eq) == bool(absent)) return Malformed(i, "needs \"equals\" or \"absent\"");
            if (eq && !(eq->IsInt() || eq->IsString()))
                return Malformed(i, "\"equals\" needs an int or a string");
            if (absent && !absent->IsBool()) return Malformed(i, "\"absent\" needs true or false");
        } else if (p.kind == "expect_active") {
            if (!NeedString(i, step, "expect_active", &s)) return false;
            const Value* eq = step.Find("equals");
            if (!eq || !eq->IsBool()) return Malformed(i, "\"equals\" needs true or false");
        } else if (p.kind == "expect_log") {
            if (!NeedString(i, step, "expect_log", &s)) return false;
            if (const Value* a = step.Find("absent"); a && !a->IsBool())
                return Malformed(i, "\"absent\" needs true or false");
        } else if (p.kind == "press" || p.kind == "release" || p.kind == "click") {
            if (!NeedString(i, step, p.kind.c_str(), &s)) return false;
        } else if (p.kind == "drag") {
            if (!NeedString(i, step, "drag", &s)) return false;
            const Value* to = step.Find("to");
            if (!to || !to->IsArray() || to->Size() != 2 || !to->AsArray()[0].IsNumber() ||
                !to->AsArray()[1].IsNumber())
                return Malformed(i, "\"to\" needs [x, y]");
        } else if (p.kind == "slider") {
            if (!NeedString(i, step, "slider", &s)) return false;
            const Value* v = step.Find("value");
            if (!v || !v->IsNumber()) return Malformed(i, "\"value\" needs a number");
        } else if (p.kind == "key") {
            if (!NeedString(i, step, "key", &s)) return false;
            const Value* a = step.Find("action");
            if (a && !(a->IsString() && (a->AsString() == "down" || a->AsString() == "up" ||
                                         a->AsString() == "tap")))
                return Malformed(i, "\"action\" is \"down\", \"up\" or \"tap\"");
        } else if (p.kind == "autopilot") {
            if (!head.IsBool()) return Malformed(i, "\"autopilot\" needs true or false");
        }
        return true;
    }

    // ---- running --------------------------------------------------------

    bool Fail(int step, std::string message) {
        // The counterpart of Malformed for a game that did not do what the step asked. It has no
        // form for the whole file: step must be a valid index, as the step is quoted in the
        // message.
        result_.outcome = ScenarioResult::Outcome::Failed;
        result_.step = step;
        result_.message =
            "step " + std::to_string(step) + " " + Quote(steps_->AsArray()[step]) + ": " + message;
        return false;
    }

    // Chooses the profile folder. Without a dataDir option it is a new temporary one that Execute
    // deletes afterwards; with the option it is kept after the run, so the files can be looked at.
    bool PrepareDataDir(fs::path* dir, bool* temporary) {
        std::error_code ec;
        if (!options_.dataDir.empty()) {
            std::string stem;
            // Everything but letters and digits becomes an underscore, so a name cannot add path
            // separators: "Level 1: shop" gives Level_1__shop. Names that reduce to the same first
            // 80 characters share a folder, and the later run clears it.
            for (char c : result_.name)
                stem += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
            *dir = options_.dataDir / stem.substr(0, 80);
            // Leftovers of an earlier run are removed first, since an old profile would change how
            // the game starts.
            fs::remove_all(*dir, ec);
            *temporary = false;
            return true;
        }
        std::string templ = (fs::temp_directory_path(ec) / "kovalane-scenario-XXXXXX").string();
        // mkdtemp replaces the X characters in place with a unique ending and creates the folder.
        // It therefore needs the string's own writable buffer, and templ holds the real path
        // afterwards.
        if (!mkdtemp(templ.data())) {
            result_.outcome = ScenarioResult::Outcome::Failed;
            result_.message = "cannot make a temporary profile folder";
            return false;
        }
        *dir = templ;
        *temporary = true;
        return true;
    }

    ScenarioResult Execute() {
        fs::path dataDir;
        bool temporary = false;
        if (!PrepareDataDir(&dataDir, &temporary)) return result_;
        // The log position is taken before the engine exists, so the first "expect_log" also
        // covers lines written during boot and the first scene's start.
        logStart_ = Log::TotalLines();
        RunInFreshGame(dataDir);
        // The engine is a local of RunInFreshGame and is already destroyed here, so nothing of it
        // still uses the folder when it is deleted.
        if (temporary) {
            std::error_code ec;
            fs::remove_all(dataDir, ec);
        }
        return result_;
    }

    // Builds the game, applies the scenario's starting state and runs the steps. Statics are reset
    // and the screen size set before the engine is made, so boot already sees both. Preferences
    // and globals follow after boot but before the first scene starts, so its objects find them in
    // place.
    void RunInFreshGame(const fs::path& dataDir) {
        TypeRegistry::Get().ResetStatics();
        Screen::SetSize(options_.width, options_.height);
        EngineOptions eo;
        eo.dataDir = dataDir;
        eo.contentDir = options_.contentDir;
        eo.seed = options_.seed.value_or(1);
        // A seed in the file wins over the one in the options, and 1 is used when neither gives
        // one, so that repeated runs start from the same seed. CheckFile has already refused
        // negative numbers, which this cast would turn into huge ones.
        if (const Value* s = doc_.Find("seed")) eo.seed = static_cast<std::uint64_t>(s->AsInt());
        eo.headless = true;
        Engine engine(eo);
        std::string error;
        if (!engine.Boot(&error)) {
            result_.outcome = ScenarioResult::Outcome::Failed;
            result_.message = "the game refused to start: " + error;
            return;
        }
        // The engine lives on this function's stack, so the member is valid only until the
        // function returns. Each exit from here on sets it back to null; an early return added
        // below has to do the same.
        engine_ = &engine;
        if (const Value* prefs = doc_.Find("prefs"))
            for (const auto& [key, value] : prefs->AsObject()) {
                if (value.IsInt())
                    engine.prefs().SetInt(key, static_cast<int>(value.AsInt()));
                else
                    engine.prefs().SetString(key, value.AsString());
            }
        if (const Value* globals = doc_.Find("globals"))
            for (const auto& [key, value] : globals->AsObject()) {
                ScenarioTarget t;
                bool malformed = false;
                t.Parse("GlobalVariables." + key, &error);
                t.Write(engine.world(), value, &malformed, &error);
            }
        // A launch as the player's: the first scene of the list, until the
        // objects that survive every load have been made and started.
        if (const Value* scene = doc_.Find("scene")) {
            // Scene names can be looked up only once the content is loaded, so this error cannot
            // be found by CheckFile. It is still a mistake in the file and is reported as
            // malformed, with -1 because no step is to blame.
            if (!engine.content().HasScene(scene->AsString())) {
                Malformed(-1, "\"scene\": no scene named '" + scene->AsString() + "'");
                engine_ = nullptr;
                return;
            }
            if (!engine.StartSceneAsLaunch(scene->AsString(), kScenarioFrame, &error)) {
                result_.outcome = ScenarioResult::Outcome::Failed;
                result_.message = "the game cannot start: " + error;
                engine_ = nullptr;
                return;
            }
        } else if (!engine.StartScene("", &error)) {
            result_.outcome = ScenarioResult::Outcome::Failed;
            result_.message = "the game cannot start: " + error;
            engine_ = nullptr;
            return;
        }
        // One frame runs before step 0, so even a first step such as "expect" looks at a game that
        // has already been through a frame.
        AdvanceScenarioFrame(engine);
        // The first step that returns false ends the scenario. Later steps build on the state the
        // earlier ones left, so they are not tried.
        for (std::size_t i = 0; i < parsed_.size(); ++i)
            if (!RunStep(static_cast<int>(i))) break;
        engine_ = nullptr;
    }

    // The comparison of an expect or an until step; false with what was seen.
    static bool Matches(const ParsedStep& p, const Value& actual, std::string* why) {
        const Value& step = *p.raw;
        // CheckComparison has made sure that just one comparison is present, so the order of these
        // tests does not matter. p.expected is filled only for "equals" and "not"; the others read
        // the raw step.
        if (step.Find("equals")) {
            if (actual == p.expected) return true;
            *why = "expected " + Quote(p.expected) + ", actual " + Quote(actual);
            return false;
        }
        if (step.Find("not")) {
            if (!(actual == p.expected)) return true;
            *why = "expected anything but " + Quote(p.expected) + ", actual " + Quote(actual);
            return false;
        }
        if (const Value* above = step.Find("above")) {
            // The limit itself does not count: with "above" 5 the value 5 fails and 5.1 passes. A
            // value that is not a number fails too, instead of being converted.
            if (actual.IsNumber() && actual.AsDouble() > above->AsDouble()) return true;
            *why = "expected above " + Quote(*above) + ", actual " + Quote(actual);
            return false;
        }
        if (const Value* below = step.Find("below")) {
            if (actual.IsNumber() && actual.AsDouble() < below->AsDouble()) return true;
            *why = "expected below " + Quote(*below) + ", actual " + Quote(actual);
            return false;
        }
        const Value& near = *step.Find("near");
        const Value* w = step.Find("within");
        // Without "within" the tolerance is 0.001, and a difference equal to the tolerance still
        // passes. For "near" 0.5 a value of 0.5004 matches and 0.502 does not.
        const double within = w ? w->AsDouble() : 1e-3;
        bool ok;
        if (near.IsNumber()) {
            ok = actual.IsNumber() && std::fabs(actual.AsDouble() - near.AsDouble()) <= within;
        } else {
            // Lists are compared element by element, each with the full tolerance, and not by
            // overall distance. With "near" [1, 2] and "within" 0.1, [1.05, 2.05] passes and
            // [1.05, 2.2] fails on the second number. The size test comes first and keeps the
            // index inside both lists.
            ok = actual.IsArray() && actual.Size() == near.Size();
            for (std::size_t k = 0; ok && k < near.Size(); ++k) {
                const Value& a = actual.AsArray()[k];
                ok = a.IsNumber() &&
                     std::fabs(a.AsDouble() - near.AsArray()[k].AsDouble()) <= within;
            }
        }
        if (ok) return true;
        *why = "expected " + Quote(near) + " within " + std::to_string(within) + ", actual " +
               Quote(actual);
        return false;
    }

    bool Compare(int i, const ParsedStep& p, const Value& actual) {
        std::string why;
        return Matches(p, actual, &why) || Fail(i, why);
    }

    // Returns true so that RunStep can return the call directly. A count of 0 runs no frame and
    // the step passes.
    bool Frames(long long n) {
        for (long long k = 0; k < n; ++k) AdvanceScenarioFrame(*engine_);
        return true;
    }

    // Carries out one step and returns false when the scenario must stop. The lookups are used
    // without null tests because CheckStep has already demanded those keys. Some mistakes, such as
    // an unknown scene name, need the running game to be seen, so Malformed can still be the
    // answer here.
    bool RunStep(int i) {
        ParsedStep& p = parsed_[i];
        const Value& step = *p.raw;
        Engine& engine = *engine_;
        World& world = engine.world();
        std::string error;
        if (p.kind == "frames") return Frames(step.Find("frames")->AsInt());
        // The time is rounded to the nearest whole number of frames, so a wait shorter than half a
        // frame runs none.
        if (p.kind == "seconds")
            return Frames(std::llround(step.Find("seconds")->AsDouble() / kScenarioFrame));
        if (p.kind == "until") {
            const long long limit = std::llround(step.Find("timeout")->AsDouble() / kScenarioFrame);
            Value actual;
            bool exists = false;
            std::string why;
            // The condition is tested before each frame, so one that already holds costs no time.
            // With a limit of 3 it is tested at k = 0, 1, 2 and 3 with a frame after each of the
            // first three, so the state left by the last frame is still looked at.
            for (long long k = 0;; ++k) {
                exists = p.target.Read(world, &actual, &error);
                // A target that cannot be read yet is not an error here, because the object may
                // appear during the wait. Only if it is still unreadable at the last test does the
                // message say so, in place of a comparison.
                if (exists && Matches(p, actual, &why)) return true;
                if (k >= limit) break;
                AdvanceScenarioFrame(engine);
            }
            if (!exists) return Fail(i, "timed out: " + error);
            return Fail(i, "timed out: " + why);
        }
        if (p.kind == "load") {
            const std::string& name = step.Find("load")->AsString();
            if (!engine.content().HasScene(name)) return Malformed(i, "no scene named " + name);
            engine.scenes().LoadScene(name);
            // The frame runs as part of this step, so the next step does not act on the state left
            // directly by the LoadScene call.
            AdvanceScenarioFrame(engine);
            return true;
        }
        if (p.kind == "command" || p.kind == "call") return Call(i, p);
        if (p.kind == "set") {
            bool malformed = false;
            if (p.target.Write(world, *step.Find("value"), &malformed, &error)) return true;
            // Write tells two failures apart: a value or target the file got wrong, and one that
            // the game could not take at this moment.
            return malformed ? Malformed(i, error) : Fail(i, error);
        }
        if (p.kind == "set_pref") {
            const Value& v = *step.Find("value");
            const std::string& key = step.Find("set_pref")->AsString();
            if (v.IsInt())
                engine.prefs().SetInt(key, static_cast<int>(v.AsInt()));
            else
                engine.prefs().SetString(key, v.AsString());
            return true;
        }
        if (p.kind == "delete_pref") {
            engine.prefs().DeleteKey(step.Find("delete_pref")->AsString());
            return true;
        }
        if (p.kind == "expect") {
            Value actual;
            // The target is read once and no frame runs. A condition that needs time to come true
            // belongs in an "until" step.
            if (!p.target.Read(world, &actual, &error)) return Fail(i, error);
            return Compare(i, p, actual);
        }
        if (p.kind == "expect_pref") return ExpectPref(i, step);
        if (p.kind == "expect_active") {
            const std::string& path = step.Find("expect_active")->AsString();
            GameObject* o = world.FindByPath(path, true);
            if (!o) return Fail(i, "no object at " + path);
            const bool want = step.Find("equals")->AsBool();
            if (o->activeInHierarchy() == want) return true;
            return Fail(i, std::string("expected ") + (want ? "active" : "inactive") + ", actual " +
                               (o->activeInHierarchy() ? "active" : "inactive"));
        }
        if (p.kind == "expect_log") {
            const std::string& text = step.Find("expect_log")->AsString();
            const Value* a = step.Find("absent");
            const bool absent = a && a->AsBool();
            bool seen = false;
            // Only lines since the previous "expect_log" are searched, or since before boot for
            // the first one. The text may stand anywhere in a line, and upper and lower case count
            // as different.
            for (const LogLine& line : Log::LinesSince(logStart_))
                if (line.text.find(text) != std::string::npos) seen = true;
            // The window moves on whatever was found. Two "expect_log" steps in a row therefore
            // cannot both match the same line: the second sees only what was logged after the
            // first.
            logStart_ = Log::TotalLines();
            // Passes when the text was seen and "absent" is false or not given, or when it was not
            // seen and "absent" is true.
            if (seen == !absent) return true;
            return Fail(i, absent ? "a log line contains it" : "no log line contains it");
        }
        // A step that a module provides.
        auto it = StepHandlers().find(p.kind);
        // Kinds in kModuleSteps pass the check even when nothing has registered for them, so a
        // scenario using one gets this far and fails here by name.
        if (it == StepHandlers().end())
            return Fail(i, "not available yet: no module handles \"" + p.kind + "\" steps");
        std::string message;
        // The handler reports by status and message only. Fail and Malformed add the step's number
        // and JSON, so a handler's text need not repeat them.
        switch (it->second(engine, step, &message)) {
            case StepStatus::Done:
                return true;
            case StepStatus::Failed:
                return Fail(i, message);
            case StepStatus::Malformed:
                return Malformed(i, message);
        }
        return true;
    }

    // Runs a method through the type information, for both "call" and "command". A command is a
    // call whose single argument is the command string itself, and CheckStep has already chosen
    // its method.
    bool Call(int i, const ParsedStep& p) {
        const Value& step = *p.raw;
        World& world = engine_->world();
        std::vector<Value> args;
        if (p.kind == "command") {
            args.push_back(*step.Find("command"));
        } else if (const Value* a = step.Find("args")) {
            args = a->AsArray();
        }
        // Stays null for a static method, which needs no object.
        void* self = nullptr;
        if (!p.method->isStatic) {
            Component* c = nullptr;
            if (const Value* on = step.Find("on")) {
                GameObject* o = world.FindByPath(on->AsString(), true);
                if (!o) return Fail(i, "no object at " + on->AsString());
                // Naming an object makes the search strict: the component must sit on that very
                // object, and no other one in the scene is used in its place.
                c = o->GetComponent(*p.type);
                if (!c) return Fail(i, "object " + on->AsString() + " has no " + p.type->name);
            } else {
                // The second search, with the flag turned on, happens only when the first finds
                // nothing, so a component found by the first one always wins.
                c = world.FindComponentOfType(*p.type, false);
                if (!c) c = world.FindComponentOfType(*p.type, true);
                if (!c) return Fail(i, "no " + p.type->name + " in the loaded scenes");
            }
            // This stores a Component pointer as void*, so invoke has to take it back as a
            // Component pointer before it goes to the real class.
            self = c;
        }
        Value result;
        std::string error;
        // A refusal by invoke is reported as a malformed step, not as a failed game. The value the
        // method returns is not used; to test an effect, follow with an "expect".
        if (!p.method->invoke(self, args, &result, &error)) return Malformed(i, error);
        return true;
    }

    bool ExpectPref(int i, const Value& step) {
        const std::string& key = step.Find("expect_pref")->AsString();
        PreferenceStore& prefs = engine_->prefs();
        // Describes the stored value for messages. Numbers are shown bare and strings as JSON, so
        // a stored 5 and a stored "5" look different.
        auto actual = [&]() -> std::string {
            if (!prefs.HasKey(key)) return "absent";
            if (prefs.HasInt(key)) return std::to_string(prefs.GetInt(key));
            return Quote(Value(prefs.GetString(key)));
        };
        if (const Value* a = step.Find("absent")) {
            // Passes when presence and the wanted absence differ: with "absent" true the key must
            // be missing, and with false it must exist, whatever its value.
            if (prefs.HasKey(key) != a->AsBool()) return true;
            return Fail(i, std::string("expected ") + (a->AsBool() ? "absent" : "present") +
                               ", actual " + actual());
        }
        const Value& eq = *step.Find("equals");
        // The type must match as well as the value. A stored string "5" does not equal 5, and a
        // stored number 5 does not equal "5". Both branches ask for the key first, so a missing
        // one is a mismatch and not some default value.
        bool ok = eq.IsInt() ? prefs.HasInt(key) && prefs.GetInt(key) == eq.AsInt()
                             : prefs.HasKey(key) && !prefs.HasInt(key) &&
                                   prefs.GetString(key) == eq.AsString();
        if (ok) return true;
        return Fail(i, "expected " + Quote(eq) + ", actual " + actual());
    }

    // The document and the options are held by reference and belong to the caller, so both must
    // outlive this object. steps_ and the raw pointers in parsed_ also lead into the document.
    const Value& doc_;
    std::string label_;
    const ScenarioOptions& options_;
    ScenarioResult result_;
    const Value* steps_ = nullptr;
    std::vector<ParsedStep> parsed_;
    // Set only while RunInFreshGame has a booted engine on its stack; Frames, RunStep, Call and
    // ExpectPref need it.
    Engine* engine_ = nullptr;
    // The log line count from which the next "expect_log" searches.
    std::size_t logStart_ = 0;
};

// Adds the targets that belong to no module. RunScenarioText calls this each time and the flag
// makes the later calls do nothing. The flag has no lock, so scenarios have to be started from one
// thread.
void RegisterBuiltInTargets() {
    static bool done = false;
    if (done) return;
    done = true;
    auto number = [](double d) { return Value(d); };
    // Among these targets this is the only one with a write function. The clock, scene and screen
    // entries can be read but leave the setter empty.
    RegisterScenarioTarget("Time.timeScale",
                           {[] { return Value(static_cast<double>(Time::timeScale())); },
                            [](const Value& v, std::string* e) {
                                if (!v.IsNumber()) {
                                    *e = "Time.timeScale needs a number";
                                    return false;
                                }
                                Time::setTimeScale(static_cast<float>(v.AsDouble()));
                                return true;
                            }});
    RegisterScenarioTarget("Time.time", {[number] { return number(Time::time()); }, {}});
    RegisterScenarioTarget("Time.unscaledTime",
                           {[number] { return number(Time::unscaledTime()); }, {}});
    RegisterScenarioTarget("Time.deltaTime", {[number] { return number(Time::deltaTime()); }, {}});
    RegisterScenarioTarget(
        "Time.frameCount",
        {[] { return Value(static_cast<std::int64_t>(Time::frameCount())); }, {}});
    RegisterScenarioTarget("Scene.name",
                           {[] {
                                Engine* e = Engine::Current();
                                return Value(e ? e->scenes().ActiveName() : std::string());
                            },
                            {}});
    RegisterScenarioTarget("Scene.index", {[] {
                                               Engine* e = Engine::Current();
                                               // Targets outlive any single engine, so they ask for
                                               // the current one at each read. Without one the
                                               // index is -1 and the scene name empty.
                                               return Value(e ? e->scenes().ActiveIndex() : -1);
                                           },
                                           {}});
    RegisterScenarioTarget("Screen.width", {[] { return Value(Screen::width()); }, {}});
    RegisterScenarioTarget("Screen.height", {[] { return Value(Screen::height()); }, {}});
}

std::string ReadFile(const fs::path& file, bool* ok) {
    std::ifstream in(file, std::ios::binary);
    *ok = bool(in);
    // ok was settled when the file was opened, so an empty file counts as readable and its empty
    // text goes on to the JSON parser.
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

}  // namespace

// Registering a kind again replaces the earlier handler without a message, so the last
// registration counts.
void RegisterScenarioStep(const std::string& kind, ScenarioStepHandler handler) {
    StepHandlers()[kind] = std::move(handler);
}

void AdvanceScenarioFrame(Engine& engine) {
    // Every frame a scenario runs goes through here, also those inside the key tap and the wheel
    // step. Calling RunFrame directly would leave out the BeginFrame that must follow it, and key
    // and mouse events injected by the next step would then be mixed with the old frame's.
    engine.RunFrame(kScenarioFrame);
    // Steps inject between frames, so what they inject belongs to the next one.
    engine.input().BeginFrame();
}

ScenarioResult RunScenarioText(std::string_view json, std::string_view label,
                               const ScenarioOptions& options) {
    // This has to come before the check, because CheckFile parses target names and a name like
    // "Time.time" must be known by then.
    RegisterBuiltInTargets();
    std::string error;
    Value doc = Value::ParseJson(json, &error);
    if (!error.empty()) {
        ScenarioResult r;
        r.name = std::string(label);
        r.outcome = ScenarioResult::Outcome::Malformed;
        r.message = "not valid JSON: " + error;
        return r;
    }
    // The document is a local that lives until Run has returned, which FileRun's references and
    // pointers depend on. The result is returned by value and keeps no tie to it.
    FileRun run(doc, std::string(label), options);
    return run.Run();
}

// The bare file name serves as the label, which is the scenario's name unless the JSON gives its
// own. An unreadable file counts as malformed, because no game was run.
ScenarioResult RunScenarioFile(const fs::path& file, const ScenarioOptions& options) {
    bool ok = false;
    std::string text = ReadFile(file, &ok);
    if (!ok) {
        ScenarioResult r;
        r.name = file.string();
        r.outcome = ScenarioResult::Outcome::Malformed;
        r.message = "cannot read the file";
        return r;
    }
    return RunScenarioText(text, file.filename().string(), options);
}

// Runs every scenario under the given paths, prints one line for each and returns the exit code: 0
// when nothing failed, 1 when a scenario failed, 2 when anything was malformed. With no scenario
// found, as in an empty folder, it prints "0 passed, 0 failed" and returns 0.
int RunScenarios(const std::vector<std::string>& paths, const ScenarioOptions& options,
                 std::ostream& out) {
    std::vector<fs::path> files;
    int passed = 0, failed = 0;
    bool malformed = false;
    for (const std::string& p : paths) {
        std::error_code ec;
        if (fs::is_directory(p, ec)) {
            std::vector<fs::path> found;
            // Folders are searched with all their subfolders, and only .json files are taken. A
            // file named directly is run whatever its extension.
            for (const auto& entry : fs::recursive_directory_iterator(p, ec))
                if (entry.is_regular_file() && entry.path().extension() == ".json")
                    found.push_back(entry.path());
            // The order in which a folder is listed is not fixed, so it is sorted to give the same
            // order on each run. Sorting is per folder; the arguments themselves keep the order in
            // which they were given.
            std::sort(found.begin(), found.end());
            files.insert(files.end(), found.begin(), found.end());
        } else if (fs::exists(p, ec)) {
            files.emplace_back(p);
        } else {
            out << "MALFORMED " << p << ": no such file or directory\n";
            // A path that does not exist counts as a failure but does not stop the rest. The other
            // files still run, and the flag makes the final exit code 2.
            ++failed;
            malformed = true;
        }
    }
    for (const fs::path& file : files) {
        ScenarioResult r = RunScenarioFile(file, options);
        switch (r.outcome) {
            case ScenarioResult::Outcome::Passed:
                ++passed;
                out << "PASS " << file.string() << " (" << r.name << ")\n";
                break;
            case ScenarioResult::Outcome::Failed:
                ++failed;
                out << "FAIL " << file.string() << " (" << r.name << "): " << r.message << "\n";
                break;
            case ScenarioResult::Outcome::Malformed:
                ++failed;
                malformed = true;
                out << "MALFORMED " << file.string() << " (" << r.name << "): " << r.message
                    << "\n";
                break;
        }
        // Flushed after each file so that the results so far are already out if a later scenario
        // brings the process down.
        out.flush();
    }
    out << passed << " passed, " << failed << " failed\n";
    // Malformed is tested first and wins over ordinary failures: one failed and one malformed file
    // give 2, though both are counted in the failed total.
    if (malformed) return 2;
    return failed ? 1 : 0;
}

}  // namespace kv
