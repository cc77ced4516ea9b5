#pragma once
// A recorded run: what the run started from (seed, scene, screen, settings) and
// everything fed into its input state, frame by frame, with each frame's length.
// Replaying it on the same build gives the same game, down to the state hash.

#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "engine/input/internal/InputEvent.h"
#include "engine/prefs/PreferenceStore.h"

namespace kv {

/// Every frame's length, kept as runs of equal lengths: a fixed-step run of
/// hours is one pair, so a file asking for a hundred million frames costs a
/// few bytes, not a list of them. Looking a frame up walks from the last one
/// asked for, which is how a replay reads them.
class FrameRuns {
public:
    struct Run {
        double seconds = 0;
        long long count = 0;
    };
    void push_back(double seconds) { Append(seconds, 1); }
    void Append(double seconds, long long count);
    void clear();
    std::size_t size() const { return static_cast<std::size_t>(total_); }
    bool empty() const { return total_ == 0; }
    /// The length of frame i (0 <= i < size()).
    double operator[](std::size_t i) const;
    const std::vector<Run>& runs() const { return runs_; }

private:
    std::vector<Run> runs_;
    long long total_ = 0;
    // The run the last lookup landed in and the frame it starts at.
    mutable std::size_t cursor_ = 0;
    mutable long long cursorStart_ = 0;
};

struct Recording {
    static constexpr int kVersion = 1;

    /// One input event, a change of screen size or a focus loss, fed before frame `frame`
    /// (0 = before the first frame) was run.
    struct Entry {
        long long frame = 0;
        bool isScreen = false;     // a screen size change instead of an input event
        bool isFocusLoss = false;  // the window went to the background (the game may pause)
        bool isNoBegin = false;    // the frame before ran without an input frame begun after it
        // Arrived after frame `frame - 1` ran but before the input frame that
        // follows it began; a replay feeds it at that very point.
        bool early = false;
        // How many times the input event is fed in a row: a window in the background
        // begins an input frame sixty times a second with no frame run.
        long long repeat = 1;
        int width = 0, height = 0;
        InputEvent input;
    };

    std::uint64_t seed = 1;
    std::string scene;  // the scene the run started in; never empty in a file
    int width = 1280, height = 800;
    bool noAds = false;
    /// Other flags that change what the game does (the lead's autopilot and
    /// level choice go here), so a replay starts the way the run did.
    std::map<std::string, std::string> settings;
    /// The profile as it stood when the run started: a replay plays on a copy
    /// of it, never on the profile of whoever replays it.
    std::vector<PreferenceEntry> profile;
    /// The player's own config file as it was (key bindings, advert timings); "" = none.
    /// A replay takes only what shapes the run from it, never what opens or runs
    /// something (see ReplayPlayer::PrepareDataDirectory).
    std::string userConfig;
    bool windowed = false;       // played in a window, so the config's key bindings were in force
    FrameRuns frameSeconds;      // the length of every frame run, in order
    std::vector<Entry> entries;  // ordered by frame, then as they arrived
    /// The state hash when the recording stopped; 0 = not known.
    std::uint64_t finalHash = 0;

    /// The largest recording file read: far beyond any real run's events.
    static constexpr std::size_t kMaxFileBytes = 64u << 20;

    /// Reads a recording. A file that is not a regular file, or is larger than
    /// kMaxFileBytes, is refused before it is read. A file that is not one fails with a message
    /// naming the file and the field ("run.kvrec: version: ...").
    static bool Load(const std::filesystem::path& file, Recording* out, std::string* error);
    /// Reads from text; `label` names the source in messages.
    static bool Parse(const std::string& text, const std::string& label, Recording* out,
                      std::string* error);
    bool Save(const std::filesystem::path& file, std::string* error) const;
    std::string ToText() const;
};

/// A hash as the program prints it: 16 lowercase hexadecimal digits.
std::string FormatStateHash(std::uint64_t hash);

}  // namespace kv
