// The engine as the window loop's host: the lead's one call to run the game
// in a window. Booting, the first scene and quitting stay the engine's own.

#include "engine/app/Engine.h"
#include "engine/app/platform/WindowedRunner.h"
#include "engine/scene/ContentLibrary.h"

namespace kv {
namespace {

class EngineHost : public WindowedHost {
public:
    explicit EngineHost(Engine& engine) : engine_(engine) {}
    void RunFrame(double realSeconds) override { engine_.RunFrame(realSeconds); }
    bool QuitRequested() const override { return engine_.quitRequested(); }
    World& world() override { return engine_.world(); }
    const GameClock* clock() const override { return &engine_.clock(); }

private:
    Engine& engine_;
};

}  // namespace

int RunWindowed(Engine& engine, const CommandLine& commandLine) {
    if (!engine.options().contentDir.empty()) WindowedRunner::SetContentDirectory(engine.options().contentDir);
    EngineHost host(engine);
    return WindowedRunner::Run(host, commandLine);
}

}  // namespace kv
