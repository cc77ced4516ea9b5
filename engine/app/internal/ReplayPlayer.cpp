#include "engine/app/internal/ReplayPlayer.h"

#include <fstream>

#include "engine/app/Engine.h"
#include "engine/app/FocusLoss.h"
#include "engine/app/Screen.h"
#include "engine/app/internal/ReplayStateHash.h"
#include "engine/core/Log.h"
#include "engine/core/Value.h"
#include "engine/input/InputState.h"
#include "engine/prefs/PreferenceStore.h"

namespace kv {

ReplayPlayer::ReplayPlayer(Engine& engine, const Recording& recording)
    : engine_(engine), recording_(recording) {}

void ReplayPlayer::ApplyToOptions(const Recording& recording, EngineOptions* options) {
    options->seed = recording.seed;
    options->noAds = recording.noAds;
}

bool ReplayPlayer::PrepareDataDirectory(const Recording& recording,
                                        const std::filesystem::path& dir, std::string* error) {
    if (!EnsureDataDirectory(dir, error)) return false;
    if (recording.userConfig.empty()) return true;
    std::ofstream out(dir / "config.json", std::ios::binary | std::ios::trunc);
    out << recording.userConfig;
    out.flush();
    if (!out) {
        if (error) *error = (dir / "config.json").string() + ": cannot be written";
        return false;
    }
    return true;
}

bool ReplayPlayer::Start(std::string* error) {
    PreferenceStore& prefs = engine_.prefs();
    for (const PreferenceEntry& e : prefs.Entries()) prefs.DeleteKey(e.key);
    for (const PreferenceEntry& e : recording_.profile) {
        if (e.isInt) {
            prefs.SetInt(e.key, e.intValue);
        } else {
            prefs.SetString(e.key, e.stringValue);
        }
    }
    if (recording_.windowed && !recording_.userConfig.empty()) {
        // The window applied the player's bindings; a headless replay must too,
        // or the same key would mean another action.
        std::string jsonError, bindError;
        const Value config = Value::ParseJson(recording_.userConfig, &jsonError);
        if (jsonError.empty()) {
            if (!engine_.input().keyMap().Apply(config, "the recorded config", &bindError))
                Log::Error(bindError);
        }
    }
    width_ = recording_.width;
    height_ = recording_.height;
    Screen::SetSize(width_, height_);
    std::string sceneError;
    if (!engine_.StartScene(recording_.scene, &sceneError)) {
        if (error) *error = "scene: " + sceneError;
        return false;
    }
    frame_ = 0;
    next_ = 0;
    return true;
}

double ReplayPlayer::NextFrameSeconds() const {
    return Done() ? 0.0 : recording_.frameSeconds[static_cast<std::size_t>(frame_)];
}

void ReplayPlayer::FeedUpTo(long long frame) {
    while (next_ < recording_.entries.size() && recording_.entries[next_].frame <= frame)
        Feed(recording_.entries[next_++]);
}

void ReplayPlayer::Feed(const Recording::Entry& e) {
    if (e.isNoBegin) return;  // StepFrame reads it
    if (e.isFocusLoss) {
        FocusLoss::Notify();  // the game pauses itself as it did in the run
    } else if (e.isScreen) {
        width_ = e.width;
        height_ = e.height;
    } else {
        for (long long i = 0; i < e.repeat; ++i) ApplyInputEvent(engine_.input(), e.input);
    }
}

void ReplayPlayer::StepFrame() {
    if (Done()) return;
    FeedUpTo(frame_);
    // A window showing the replay sets its own size between frames; the game
    // must lay out against the size the run had.
    Screen::SetSize(width_, height_);
    engine_.RunFrame(recording_.frameSeconds[static_cast<std::size_t>(frame_)]);
    ++frame_;
    // What arrived after this frame but before the next input frame began.
    bool begin = true;
    while (next_ < recording_.entries.size() && recording_.entries[next_].frame == frame_ &&
           recording_.entries[next_].early) {
        const Recording::Entry& e = recording_.entries[next_++];
        if (e.isNoBegin) begin = false;
        Feed(e);
    }
    if (begin) engine_.input().BeginFrame();
}

std::uint64_t ReplayPlayer::RunToEnd() {
    while (!Done()) StepFrame();
    FeedUpTo(frameCount());  // what arrived after the last frame, as the run had it
    Screen::SetSize(width_, height_);
    return HashGameState(engine_);
}

}  // namespace kv
