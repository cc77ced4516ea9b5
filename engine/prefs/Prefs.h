#pragma once
// What the game calls to read and write the profile: a static façade over the
// preference store the engine opened at start.

#include <string>
#include <string_view>

#include "engine/prefs/PreferenceStore.h"

namespace kv {

class Prefs {
public:
    /// The engine sets it at start and clears it before the store goes away; nullptr routes to
    /// an internal in-memory store.
    static void SetCurrent(PreferenceStore* store);
    static PreferenceStore& Current();

    static int GetInt(std::string_view key, int defaultValue = 0);
    static std::string GetString(std::string_view key, std::string_view defaultValue = "");
    static void SetInt(std::string_view key, int value);
    static void SetString(std::string_view key, std::string_view value);
    static bool HasKey(std::string_view key);
    static void DeleteKey(std::string_view key);
};

}  // namespace kv
