// Fuzz entry for the player's config.json in the data directory: the bytes are
// read as JSON and applied as the windowed game applies them (key bindings,
// then the services section, then the render scale). A refused part leaves
// its settings exactly as they were.

#include <string>
#include <string_view>

#include "engine/core/Value.h"
#include "engine/input/KeyMap.h"
#include "engine/render/internal/Renderer.h"
#include "engine/services/ServicesConfig.h"
#include "fuzz/targets/FuzzTargets.h"

namespace kvfuzz {

namespace {

bool SameBindings(const kv::KeyMap& a, const kv::KeyMap& b) {
    if (a.Actions() != b.Actions()) return false;
    for (const std::string& action : a.Actions())
        if (a.KeysFor(action) != b.KeysFor(action)) return false;
    return true;
}

}  // namespace

int FuzzUserConfig(const std::uint8_t* data, std::size_t size) {
    FuzzQuietLog();
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    std::string error;
    const kv::Value config = kv::Value::ParseJson(text, &error);
    if (!error.empty()) {
        KVFUZZ_CHECK(config.IsNull());
        return 0;
    }
    (void)config.ToJson();

    kv::KeyMap keys = kv::KeyMap::Defaults();
    error.clear();
    if (!keys.Apply(config, "config.json", &error)) {
        KVFUZZ_CHECK(!error.empty());
        KVFUZZ_CHECK(SameBindings(keys, kv::KeyMap::Defaults()));
    }

    kv::ServicesConfig services;
    error.clear();
    if (!services.Apply(config, "config.json", &error)) {
        KVFUZZ_CHECK(!error.empty());
        const kv::ServicesConfig defaults;
        KVFUZZ_CHECK(services.applicationKey == defaults.applicationKey);
        KVFUZZ_CHECK(services.probeAddress == defaults.probeAddress);
        KVFUZZ_CHECK(services.probeTimeoutMs == defaults.probeTimeoutMs);
    }

    if (const kv::Value* scale = config.Find("renderScale"); scale && scale->IsNumber()) {
        kv::Renderer renderer;
        renderer.SetRenderScale(float(scale->AsDouble()));
        KVFUZZ_CHECK(renderer.renderScale() >= 0.5f && renderer.renderScale() <= 1.f);
    }
    return 0;
}

}  // namespace kvfuzz
