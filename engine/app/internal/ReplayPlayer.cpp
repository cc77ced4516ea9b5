#include "engine/app/internal/ReplayPlayer.h"

#include <stdlib.h>
#include <sys/stat.h>

#include <cerrno>
#include <system_error>

#include "engine/app/Engine.h"
#include "engine/app/FocusLoss.h"
#include "engine/app/Screen.h"
#include "engine/app/internal/ReplayStateHash.h"
#include "engine/core/Log.h"
#include "engine/core/SafeFile.h"
#include "engine/core/Value.h"
#include "engine/input/InputState.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/services/ServicesConfig.h"

namespace kv {

ReplayPlayer::ReplayPlayer(Engine& engine, const Recording& recording)
    : engine_(engine), recording_(recording) {}

namespace {

// What a recording's config may not say for the replay: the program started to
// open a link, and every address the game could open or reach. None of them
// changes the game's state, so a replay without them is still the same run.
constexpr const char* kOutsideServices[] = {"opener",      "storePagePrefix", "makerPage",
                                            "packageName", "probeAddress",    "probeTimeoutMs"};

}  // namespace

void ReplayPlayer::ApplyToOptions(const Recording& recording, EngineOptions* options) {
    options->seed = recording.seed;
    options->noAds = recording.noAds;
    // A recording comes from someone else's machine: its replay opens nothing outside.
    options->opensLinks = false;
}

std::string ReplayPlayer::ReplayableConfig(const std::string& text,
                                           std::vector<std::string>* dropped) {
    if (text.empty()) return "";
    std::string jsonError;
    Value config = Value::ParseJson(text, &jsonError);
    // A file the run could not read gave it the defaults; none gives the replay the same.
    if (!jsonError.empty() || !config.IsObject()) return "";
    // A services section the run refused left it the defaults: leave it out whole.
    ServicesConfig check;
    std::string servicesError;
    if (!check.Apply(config, "", &servicesError)) {
        std::erase_if(config.AsObject(),
                      [](const Value::Member& member) { return member.first == "services"; });
        if (dropped) dropped->push_back("services");
    }
    for (Value::Member& member : config.AsObject()) {
        if (member.first != "services" || !member.second.IsObject()) continue;
        Value::Object& services = member.second.AsObject();
        std::erase_if(services, [&](const Value::Member& setting) {
            for (const char* outside : kOutsideServices) {
                if (setting.first != outside) continue;
                if (dropped) dropped->push_back("services." + setting.first);
                return true;
            }
            return false;
        });
    }
    return config.ToJson() + "\n";
}

bool ReplayPlayer::MakeScratchDirectory(std::filesystem::path* dir, std::string* error) {
    std::error_code ec;
    std::filesystem::path base = std::filesystem::temp_directory_path(ec);
    if (ec) base = "/tmp";
    // A fresh folder of a name nobody can guess, made 0700 by mkdtemp itself:
    // nobody else can have put anything in it.
    std::string name = (base / "kovalane-replay-XXXXXX").string();
    if (!mkdtemp(name.data())) {
        if (error)
            *error = "cannot make a scratch folder in " + base.string() + ": " +
                     std::error_code(errno, std::generic_category()).message();
        return false;
    }
    *dir = name;
    return true;
}

bool ReplayPlayer::PrepareDataDirectory(const Recording& recording,
                                        const std::filesystem::path& dir, std::string* error) {
    struct stat st;
    if (lstat(dir.c_str(), &st) != 0 || !S_ISDIR(st.st_mode)) {
        if (error) *error = dir.string() + ": not a folder made for this replay";
        return false;
    }
    std::vector<std::string> dropped;
    const std::string config = ReplayableConfig(recording.userConfig, &dropped);
    for (const std::string& setting : dropped)
        Log::Info("replay: leaves out the recording's " + setting +
                  " (a replay opens and runs nothing outside the game)");
    if (config.empty()) return true;
    return WriteNewFile(dir / "config.json", config, 0600, error);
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
        const Value config =
            Value::ParseJson(ReplayableConfig(recording_.userConfig, nullptr), &jsonError);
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
