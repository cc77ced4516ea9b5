// The game reads and writes preferences from everywhere (menus, rewards, the
// garage), so it goes through one static façade instead of passing the store
// around. The engine owns the store for the whole run and points the façade at
// it; until then, and after, a private in-memory store answers, so a stray
// call during start-up or shut-down can neither crash nor touch the disk.

#include "engine/prefs/Prefs.h"

#include <memory>

namespace kv {
namespace {

PreferenceStore* gCurrent = nullptr;

PreferenceStore& Fallback() {
    static std::unique_ptr<PreferenceStore> store = PreferenceStore::InMemory();
    return *store;
}

}  // namespace

void Prefs::SetCurrent(PreferenceStore* store) {
    gCurrent = store;
}
PreferenceStore& Prefs::Current() {
    return gCurrent ? *gCurrent : Fallback();
}

int Prefs::GetInt(std::string_view key, int defaultValue) {
    return Current().GetInt(key, defaultValue);
}
std::string Prefs::GetString(std::string_view key, std::string_view defaultValue) {
    return Current().GetString(key, defaultValue);
}
void Prefs::SetInt(std::string_view key, int value) {
    Current().SetInt(key, value);
}
void Prefs::SetString(std::string_view key, std::string_view value) {
    Current().SetString(key, value);
}
bool Prefs::HasKey(std::string_view key) {
    return Current().HasKey(key);
}
void Prefs::DeleteKey(std::string_view key) {
    Current().DeleteKey(key);
}

}  // namespace kv
