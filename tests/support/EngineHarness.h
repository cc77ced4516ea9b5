#pragma once
// A whole headless engine for behaviour tests: an empty scene, a profile in
// memory, statics at their initial values, and frames of 1/60 s.

#include <memory>
#include <string>

#include "engine/app/Engine.h"
#include "engine/core/Forward.h"

namespace kv::testing {

class EngineHarness {
public:
    /// Boots on `contentDir` (default: an empty one-scene content folder).
    explicit EngineHarness(const std::string& contentDir = "");
    ~EngineHarness();

    Engine& engine() { return *engine_; }
    World& world();
    /// A root object, or a child of `parent`.
    GameObject* Make(const std::string& name, GameObject* parent = nullptr);
    void Frames(int n);
    void Seconds(double s);

private:
    std::unique_ptr<Engine> engine_;
};

}  // namespace kv::testing
