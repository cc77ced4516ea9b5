#pragma once
// Which keys drive which game action ("throttle_up" -> W). The defaults are
// built in and match content/config.json; the file's "keys" table rebinds
// them. An action may have several keys; a key may serve several actions.

#include <filesystem>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Forward.h"
#include "engine/input/Key.h"

namespace kv {

class KeyMap {
public:
    /// A map holding the built-in desktop bindings.
    static KeyMap Defaults();

    void Bind(std::string_view action, Key key);                  // adds a key
    void Rebind(std::string_view action, std::vector<Key> keys);  // replaces them
    const std::vector<Key>& KeysFor(std::string_view action) const;
    std::vector<std::string> Actions() const;

    /// Applies the "keys" object of a config document: each member is an action and
    /// a key name or a list of key names. On a bad entry nothing changes and `error`
    /// names the source and the field ("content/config.json: keys.brake: ...").
    bool Apply(const Value& config, std::string_view source, std::string* error);
    /// Reads a config file and applies it; a missing file is an error too.
    bool LoadFile(const std::filesystem::path& path, std::string* error);

private:
    std::map<std::string, std::vector<Key>, std::less<>> bindings_;
};

}  // namespace kv
