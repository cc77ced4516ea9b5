#pragma once
// Plays a recording back into an engine: the recorded profile, key bindings,
// screen size and scene, then every frame with its events and its length.

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/app/internal/Recording.h"
#include "engine/core/Forward.h"

namespace kv {

class ReplayPlayer {
public:
    /// Keeps a reference to both; the recording must outlive the player.
    ReplayPlayer(Engine& engine, const Recording& recording);

    /// The seed and advert choice the run booted with; links are never opened.
    static void ApplyToOptions(const Recording& recording, EngineOptions* options);
    /// The recorded config file as a replay may use it: key bindings, render
    /// scale, accessibility and advert timings stay; the link opener and every
    /// address are left out (named in `dropped`). Text that was not a JSON object
    /// gives "" (the run had the defaults too).
    static std::string ReplayableConfig(const std::string& userConfig,
                                        std::vector<std::string>* dropped);
    /// A fresh private folder (mode 0700, a name nobody can guess) for a replay's data.
    static bool MakeScratchDirectory(std::filesystem::path* dir, std::string* error);
    /// Puts the replayable part of the recorded config file into `dir`, a folder
    /// made by MakeScratchDirectory, so the replay reads the settings the run
    /// read. The file is created afresh: nothing already there, a link least of
    /// all, is written through. The profile stays untouched there until Start
    /// puts the recorded one in.
    static bool PrepareDataDirectory(const Recording& recording, const std::filesystem::path& dir,
                                     std::string* error);

    /// After Boot: replaces the profile by the recorded one, applies the recorded
    /// key bindings and screen size, and starts the recorded scene. False with a
    /// message when the scene does not exist in this build's content.
    bool Start(std::string* error);

    bool Done() const { return frame_ >= static_cast<long long>(recording_.frameSeconds.size()); }
    long long frame() const { return frame_; }
    long long frameCount() const { return static_cast<long long>(recording_.frameSeconds.size()); }
    /// The length of the next frame, for a window that wants to show it at that pace.
    double NextFrameSeconds() const;

    /// Feeds the next frame's events, runs it at its recorded length and begins
    /// the next input frame. Does nothing once Done.
    void StepFrame();
    /// Plays every remaining frame and returns the state hash.
    std::uint64_t RunToEnd();

private:
    void FeedUpTo(long long frame);
    void Feed(const Recording::Entry& entry);

    Engine& engine_;
    const Recording& recording_;
    long long frame_ = 0;
    std::size_t next_ = 0;        // the next entry to feed
    int width_ = 0, height_ = 0;  // the screen the run had at this frame
};

}  // namespace kv
