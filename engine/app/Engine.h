#pragma once
// The engine: owns the world, the clock, the scheduler, the scenes and the
// preference store, and runs one frame at a time in a fixed order. Windowed
// and headless runs, the scenario runner and tests all drive this one loop.

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>

#include "engine/core/Forward.h"

namespace kv {

struct EngineOptions {
    std::filesystem::path dataDir;     // resolved by the caller; empty = keep prefs in memory
    std::filesystem::path contentDir;  // empty = ContentLibrary::DefaultContentDir()
    std::uint64_t seed = 1;
    bool headless = true;
    bool logToFile = true;   // kovalane.log in the data directory
    bool noAds = false;      // no interstitials (a desktop player's choice)
    bool opensLinks = true;  // false: store and maker pages are never opened (a replay)
};

class Engine {
public:
    explicit Engine(EngineOptions options);
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    /// Opens the profile, the log file and the content. False with a message
    /// when the content cannot be used (the game refuses to start on it).
    bool Boot(std::string* error);

    /// Loads a scene by name at the end of the next frame; empty = build index 0.
    bool StartScene(const std::string& name, std::string* error);

    /// Starts as a player's launch does, whatever scene is asked for: the
    /// launch scene (build index 0) runs two frames of `frameSeconds`, so the
    /// objects that live across scenes exist and have started, then `name` is
    /// requested for the end of the next frame. Empty or the launch scene's
    /// own name is the plain launch.
    bool StartSceneAsLaunch(const std::string& name, double frameSeconds, std::string* error);

    /// One frame: fixed steps, frame step, deferred calls and routines, late step,
    /// then deferred destruction and any pending scene load.
    void RunFrame(double unscaledDelta);

    World& world();
    GameClock& clock();
    Scheduler& scheduler();
    SceneManager& scenes();
    ContentLibrary& content();
    PreferenceStore& prefs();
    /// The input state frames read (the window's while one is open). Whoever
    /// feeds it starts each frame with InputState::BeginFrame before injecting.
    InputState& input();
    UiSystem& ui();
    SimulatedMediation& adverts();
    const EngineOptions& options() const { return options_; }

    void RequestQuit() { quit_ = true; }
    bool quitRequested() const { return quit_; }

    /// The running engine (the one last booted), or nullptr.
    static Engine* Current();

private:
    struct Systems;
    EngineOptions options_;
    std::unique_ptr<Systems> systems_;
    bool quit_ = false;
};

}  // namespace kv
