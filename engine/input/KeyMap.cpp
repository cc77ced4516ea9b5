/*
 * Keeps the table from action names to key lists and lets a JSON config replace single entries.
 * LoadFile reads and parses the text, then Apply checks the whole "keys" object before handing
 * each entry to Rebind, so actions the config leaves out keep their keys. InputState starts from
 * Defaults and asks KeysFor whenever an action is queried.
 */
#include "engine/input/KeyMap.h"

#include <map>

#include "engine/core/Log.h"
#include "engine/core/SafeFile.h"
#include "engine/core/Value.h"

namespace kv {

KeyMap KeyMap::Defaults() {
    KeyMap map;
    static const std::pair<const char*, Key> kDefaults[] = {
        {"throttle_up", Key::W},    {"throttle_down", Key::S},  {"brake", Key::Space},
        {"horn", Key::H},           {"reverse", Key::R},        {"junction_left", Key::Q},
        {"junction_right", Key::E}, {"camera_view", Key::C},    {"pause", Key::P},
        {"back", Key::Escape},      {"debug_overlay", Key::F3}, {"screenshot", Key::F12},
        {"help", Key::F1},
    };
    for (const auto& [action, key] : kDefaults) map.Bind(action, key);
    return map;
}

// Creates the action if it is new; binding a key it already has changes nothing, and keys keep the
// order they were added in.
void KeyMap::Bind(std::string_view action, Key key) {
    auto& keys = bindings_[std::string(action)];
    for (Key k : keys)
        if (k == key) return;
    keys.push_back(key);
}

// Takes the list as it is: repeats stay, and an empty list leaves the action with no keys.
void KeyMap::Rebind(std::string_view action, std::vector<Key> keys) {
    bindings_[std::string(action)] = std::move(keys);
}

// An unknown action yields a shared empty list, so callers can loop without a check. The reference
// points into the map, so a later Bind or Rebind of that action changes the list under anyone
// still iterating it.
const std::vector<Key>& KeyMap::KeysFor(std::string_view action) const {
    static const std::vector<Key> kNone;
    auto it = bindings_.find(action);
    return it == bindings_.end() ? kNone : it->second;
}

std::vector<std::string> KeyMap::Actions() const {
    std::vector<std::string> out;
    for (const auto& [action, keys] : bindings_) out.push_back(action);
    return out;
}

// Returns false on the first bad entry, with the field in the message; error may be null. Clashes
// and unfamiliar action names only log warnings and still return true.
bool KeyMap::Apply(const Value& config, std::string_view source, std::string* error) {
    auto fail = [&](const std::string& field, const std::string& what) {
        if (error) *error = std::string(source) + ": " + field + ": " + what;
        return false;
    };
    if (!config.IsObject())
        return fail("(top)", std::string("expected an object, got ") + config.KindName());
    const Value* keys = config.Find("keys");
    if (!keys) return true;  // nothing rebound
    if (!keys->IsObject())
        return fail("keys", std::string("expected an object, got ") + keys->KindName());

    // Check everything first so that a bad file leaves the bindings as they were.
    std::vector<std::pair<std::string, std::vector<Key>>> parsed;
    for (const auto& [action, entry] : keys->AsObject()) {
        const std::string field = "keys." + action;
        std::vector<const Value*> names;
        if (entry.IsString()) {
            names.push_back(&entry);
        } else if (entry.IsArray()) {
            for (const Value& v : entry.AsArray()) names.push_back(&v);
        } else {
            return fail(field, std::string("expected a key name or a list of them, got ") +
                                   entry.KindName());
        }
        std::vector<Key> bound;
        for (const Value* v : names) {
            if (!v->IsString())
                return fail(field, std::string("expected a key name, got ") + v->KindName());
            const Key key = KeyFromName(v->AsString());
            // Refusing Unknown keeps it out of the bindings, where it would share slot 0 of the
            // key states, which InjectKey never presses.
            if (key == Key::Unknown)
                return fail(field, "unknown key name \"" + v->AsString() + "\"");
            bound.push_back(key);
        }
        parsed.emplace_back(action, std::move(bound));
    }
    // Accepted, but said: a typo in an action's name binds nothing, and one key
    // on two actions does both at once.
    const KeyMap defaults = Defaults();
    // Compares with fresh defaults, not the current bindings, since an odd name accepted by an
    // earlier Apply would look familiar there.
    for (const auto& [action, bound] : parsed)
        if (defaults.KeysFor(action).empty())
            Log::Warning(std::string(source) + ": keys." + action +
                         ": no action of that name; the binding does nothing");
    // Nothing after this point can fail the call, so the bindings change for all parsed entries or
    // for none.
    for (auto& [action, bound] : parsed) Rebind(action, std::move(bound));
    // Walks all the bindings, not just the rebound ones, to catch clashes with untouched defaults.
    // Binding "horn" to W on top of the defaults leaves throttle_up on W too, and the pair is
    // reported.
    std::map<Key, std::string> owner;
    for (const auto& [action, keys] : bindings_)
        for (Key key : keys) {
            // The first action to claim a key stays its owner, so a third action on that key is
            // reported against the first. The same owner again means a repeat within one list, as
            // with ["Return", "Enter"], which both resolve to Key::Enter.
            const auto [it, fresh] = owner.emplace(key, action);
            if (fresh) continue;
            if (it->second == action) {
                Log::Warning(std::string(source) + ": keys." + action + ": " +
                             std::string(KeyName(key)) + " is listed twice");
            } else {
                Log::Warning(std::string(source) + ": keys: " + std::string(KeyName(key)) +
                             " is bound to both " + it->second + " and " + action +
                             "; pressing it does both");
            }
        }
    return true;
}

bool KeyMap::LoadFile(const std::filesystem::path& path, std::string* error) {
    std::string text, readError;
    const ReadResult read = ReadRegularFile(path, kMaxConfigBytes, &text, &readError);
    // A missing file gets its own message; other read failures pass on the reader's text.
    if (read != ReadResult::Ok) {
        if (error)
            *error = read == ReadResult::Missing ? path.string() + ": cannot be read" : readError;
        return false;
    }
    std::string parseError;
    Value config = Value::ParseJson(text, &parseError);
    // Parse failure is judged by the error text, and returning here keeps Apply from seeing the
    // result.
    if (!parseError.empty()) {
        if (error) *error = path.string() + ": " + parseError;
        return false;
    }
    return Apply(config, path.string(), error);
}

}  // namespace kv
