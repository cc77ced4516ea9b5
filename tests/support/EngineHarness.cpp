/*
 * Boots a headless engine and steps it at a fixed 1/60 s per frame, resetting the statics before
 * the boot and again at teardown so that one test's values don't carry over into the next.
 */
#include "support/EngineHarness.h"

#include <cmath>
#include <stdexcept>

#include "engine/input/InputState.h"
#include "engine/scene/Reflection.h"
#include "engine/scene/World.h"

namespace kv::testing {

EngineHarness::EngineHarness(const std::string& contentDir) {
    TypeRegistry::Get().ResetStatics();
    EngineOptions options;
    options.contentDir = contentDir.empty()
                             ? std::string(KV_TESTS_DIR) + "/support/fixtures/empty-content"
                             : contentDir;
    options.headless = true;
    options.logToFile = false;
    engine_ = std::make_unique<Engine>(options);
    std::string error;
    if (!engine_->Boot(&error)) throw std::runtime_error("engine did not boot: " + error);
    if (!engine_->StartScene("", &error)) throw std::runtime_error(error);
    Frames(1);
}

EngineHarness::~EngineHarness() {
    // The engine goes first: whatever its teardown leaves in the statics is then wiped too.
    engine_.reset();
    TypeRegistry::Get().ResetStatics();
}

World& EngineHarness::world() {
    return engine_->world();
}

GameObject* EngineHarness::Make(const std::string& name, GameObject* parent) {
    return engine_->world().CreateObject(name, parent);
}

void EngineHarness::Frames(int n) {
    for (int i = 0; i < n; ++i) {
        engine_->RunFrame(1.0 / 60.0);
        engine_->input().BeginFrame();  // what a test injects next belongs to the next frame
    }
}

void EngineHarness::Seconds(double s) {
    // Rounds to whole frames: 0.01 s is 0.6 of a frame and runs one, 0.008 s is 0.48 and runs
    // none.
    Frames(static_cast<int>(std::lround(s * 60.0)));
}

}  // namespace kv::testing
