// What the browser tests ask the running game, by the scenario files' own
// names: where an interface element is on the page (to tap it) and what a
// value holds now. The page calls kovalane_probe through ccall; the game never
// calls it itself.

#include <emscripten/emscripten.h>

#include <string>

#include "engine/app/Engine.h"
#include "engine/app/internal/ScenarioTargets.h"
#include "engine/core/Value.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scenes.h"
#include "engine/scene/World.h"
#include "engine/ui/Ui.h"
#include "engine/ui/internal/UiSystem.h"

namespace kv {
namespace {

Value Failure(const std::string& why) {
    Value v = Value::MakeObject();
    v.Set("error", Value(why));
    return v;
}

// "rect PATH": the element's window rectangle, in drawable pixels from the
// bottom left, as [x, y, width, height] (the page turns it into CSS pixels).
// "read TARGET": the value, as a scenario's "expect" would read it.
// "pref KEY": the profile's value under that key. "scene": the active scene's name.
Value Answer(Engine& engine, const std::string& request) {
    const std::size_t space = request.find(' ');
    const std::string verb = request.substr(0, space);
    const std::string what = space == std::string::npos ? "" : request.substr(space + 1);
    if (verb == "rect") {
        GameObject* o = engine.world().FindByPath(what, true);
        if (!o) return Failure("no active object named " + what);
        Vec4 rect;
        if (!engine.ui().WindowRect(*o, &rect)) return Failure(what + " is not on the interface");
        Value v = Value::MakeArray();
        for (float f : {rect.x, rect.y, rect.z, rect.w}) v.Push(Value(double(f)));
        return v;
    }
    if (verb == "read") {
        ScenarioTarget target;
        std::string error;
        Value value;
        if (!target.Parse(what, &error) || !target.Read(engine.world(), &value, &error))
            return Failure(error);
        Value v = Value::MakeObject();
        v.Set("value", value);
        return v;
    }
    if (verb == "scene") {
        Value v = Value::MakeObject();
        v.Set("value", Value(Scenes::ActiveName()));
        return v;
    }
    if (verb == "pref") {
        const PreferenceStore& prefs = engine.prefs();
        if (!prefs.HasKey(what)) return Failure("no preference " + what);
        Value v = Value::MakeObject();
        v.Set("value",
              prefs.HasInt(what) ? Value(prefs.GetInt(what)) : Value(prefs.GetString(what)));
        return v;
    }
    return Failure("ask \"rect PATH\", \"read TARGET\" or \"pref KEY\"");
}

}  // namespace
}  // namespace kv

/// The answer as JSON; valid until the next call.
extern "C" EMSCRIPTEN_KEEPALIVE const char* kovalane_probe(const char* request) {
    static std::string answer;
    kv::Engine* engine = kv::Engine::Current();
    answer = engine ? kv::Answer(*engine, request ? request : "").ToJson()
                    : kv::Failure("the game is not running").ToJson();
    return answer.c_str();
}
