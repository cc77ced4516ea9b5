// The program's front door. Every mode (validate, dump the profile, run
// scenarios, headless, windowed) starts here, and every bad flag or value
// ends here with one line and exit code 2, before anything is opened.

#include "engine/app/Application.h"

#include <unistd.h>

#include <atomic>
#include <charconv>
#include <csignal>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <sstream>
#include <vector>

#include "engine/app/CommandLine.h"
#include "engine/app/Engine.h"
#include "engine/app/ScenarioRunner.h"
#include "engine/app/Screen.h"
#include "engine/app/internal/HeadlessSummary.h"
#include "engine/app/internal/Recording.h"
#include "engine/app/internal/RecordingSession.h"
#include "engine/app/internal/ReplayPlayer.h"
#include "engine/app/internal/ReplayStateHash.h"
#include "engine/app/internal/SoakSample.h"
#include "engine/app/platform/WindowedRunner.h"
#include "engine/core/Log.h"
#include "engine/core/SafeFile.h"
#include "engine/core/Value.h"
#include "engine/input/InputState.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/scene/ContentLibrary.h"
#include "engine/scene/ContentValidator.h"
#include "engine/scene/SceneManager.h"
#include "engine/time/Time.h"

namespace kv {
namespace {

// Turns a command line into one kind of run and a process exit code. RunApplication parses the
// flags and tries the modes in a fixed order: help, validation, scenarios, replay, preference dump
// and last an ordinary game; the first that applies returns. RunGame and RunReplay each boot an
// Engine, call the launch hooks and only then start the scene. The hook and report lists are
// shared by the whole process. The flag below is set by a signal and read by the headless loop,
// which then leaves normally, so the summary and the recording are still written.
std::atomic<bool> g_stop{false};

// A function-local static is built on first use, so a hook can be added from another file's static
// initialiser whatever order those run in.
std::vector<std::function<void(Engine&, const CommandLine&)>>& LaunchHooks() {
    static std::vector<std::function<void(Engine&, const CommandLine&)>> hooks;
    return hooks;
}

std::vector<std::function<std::string(Engine&)>>& HeadlessReports() {
    static std::vector<std::function<std::string(Engine&)>> reports;
    return reports;
}

// The first signal ends the run at the next frame, with its summary and its
// recording; a second one, while a long load still holds that frame, ends it at
// once (the profile is on disk after every change anyway).
void OnSignal(int signal) {
    if (g_stop) {
        std::signal(signal, SIG_DFL);
        std::raise(signal);
        return;
    }
    g_stop = true;
}

// A closed terminal ends a windowed run the way the window manager's close does.
void HangUpAsTerminate(int) {
    std::raise(SIGTERM);
}

int Fail(const std::string& message, int code) {
    std::fprintf(stderr, "kovalane: %s\n", Printable(message).c_str());
    return code;
}

std::string ReadUserConfig(const std::filesystem::path& dataDir) {
    if (dataDir.empty()) return "";
    std::string text, error;
    if (ReadRegularFile(dataDir / "config.json", kMaxConfigBytes, &text, &error) ==
        ReadResult::Refused) {
        Log::Error(error + " (the recording holds no config)");
        return "";
    }
    return text;
}

// Only looks: a dump never makes a folder, moves a damaged file aside or
// checkpoints the log, so it can be run on a profile in any state (and while
// the game plays on it).
int DumpPrefs(const std::filesystem::path& dataDir) {
    Log::SetStderrLevel(LogLevel::Error);
    std::string problem;
    std::unique_ptr<PreferenceStore> store = PreferenceStore::OpenReadOnly(dataDir, &problem);
    if (!problem.empty()) return Fail("--dump-prefs: " + problem, 1);
    Value::Object all;
    for (PreferenceEntry& e : store->Entries())  // keys are unique: appended as they come
        all.emplace_back(std::move(e.key), e.isInt ? Value(e.intValue) : Value(e.stringValue));
    std::cout << Value(std::move(all)).ToJson() << "\n";
    return 0;
}

// Both kinds of run boot the same way; they differ in who drives the frames.
int RunGame(const CommandLine& cl, const std::filesystem::path& dataDir) {
    if (cl.headless) Screen::SetSize(cl.width, cl.height);
    EngineOptions options;
    options.dataDir = dataDir;
    options.seed = cl.seed.value_or(1);
    options.headless = cl.headless;
    options.noAds = cl.noAds;
    Engine engine(options);
    std::string error;
    if (!engine.Boot(&error)) return Fail(error, 1);
    for (const auto& hook : LaunchHooks()) hook(engine, cl);
    // Any scene starts as a launch does, so the profile and the adverts are
    // there: a run started in the garage still knows the trains bought. A
    // recorded run starts in its scene alone, as its replay does: the
    // recording's profile is taken after the start, and a launch played again
    // over it would count the launch twice.
    const bool started = cl.recordFile.empty()
                             ? engine.StartSceneAsLaunch(cl.scene, 1.0 / 60.0, &error)
                             : engine.StartScene(cl.scene, &error);
    if (!started) return Fail("--scene: " + error, 2);
    std::unique_ptr<RecordingSession> recording;
    if (!cl.recordFile.empty()) {
        Recording header;
        header.seed = options.seed;
        header.scene = cl.scene.empty() ? engine.content().SceneNames().front() : cl.scene;
        header.noAds = cl.noAds;
        header.windowed = !cl.headless;
        header.userConfig = ReadUserConfig(dataDir);
        // Flags that change what the run does travel with it, so the replay drives the same way.
        if (!cl.autopilot.empty()) header.settings["autopilot"] = cl.autopilot;
        if (cl.level) header.settings["level"] = std::to_string(*cl.level);
        recording = std::make_unique<RecordingSession>(engine, std::move(header));
        recording->CheckpointEvery(cl.recordFile, 600);
    }
    // The recording is written however the run ends: a bug report is often the
    // run the player gave up on.
    auto finishRecording = [&](int code) {
        if (!recording) return code;
        std::string saveError;
        if (!recording->Finish(cl.recordFile, &saveError)) return Fail("--record: " + saveError, 1);
        std::cout << "recording: " << cl.recordFile
                  << " frames=" << recording->recording().frameSeconds.size()
                  << " hash=" << FormatStateHash(recording->recording().finalHash) << "\n";
        return code;
    };
    if (!cl.headless) {
        std::signal(SIGHUP, HangUpAsTerminate);
        return finishRecording(RunWindowed(engine, cl, recording.get()));
    }

    for (const int signal : {SIGINT, SIGTERM, SIGHUP}) std::signal(signal, OnSignal);
    const double frame = 1.0 / 60.0;
    // The frames of a launch before the asked scene count as the run's own,
    // so --frames and --seconds mean the same whichever scene is asked for.
    long long frames = Time::frameCount();
    double nextSoak = cl.soakEvery ? *cl.soakEvery : 0;
    while (!g_stop && !engine.quitRequested()) {
        if (cl.frames && frames >= *cl.frames) break;
        if (cl.seconds && Time::time() >= *cl.seconds - 1e-9) break;
        if (recording) {
            recording->RunFrame(frame);
        } else {
            engine.RunFrame(frame);
        }
        engine.input().BeginFrame();
        ++frames;
        if (cl.soakEvery && Time::time() >= nextSoak - 1e-9) {
            std::cout << TakeSoakSample(engine).ToJson() << std::endl;
            nextSoak += *cl.soakEvery;
        }
    }
    for (const int signal : {SIGINT, SIGTERM, SIGHUP}) std::signal(signal, SIG_DFL);
    std::cout << HeadlessSummaryLine(engine, frames) << "\n";
    for (const auto& report : HeadlessReports())
        if (std::string line = report(engine); !line.empty()) std::cout << line << "\n";
    return finishRecording(0);
}

// A replay plays on a scratch data directory holding the recorded profile and
// config, so it can never spend the coins of whoever watches it.
int RunReplay(const CommandLine& cl) {
    Recording recording;
    std::string error;
    if (!Recording::Load(cl.replayFile, &recording, &error)) return Fail("--replay: " + error, 2);
    // Settings name flags that change the run (the autopilot, a level); one this
    // build cannot apply would replay another run, so it is refused by name.
    CommandLine launch = cl;
    launch.autopilot.clear();
    launch.level.reset();
    for (const auto& [key, value] : recording.settings) {
        int n = 0;
        const auto [end, ec] = std::from_chars(value.data(), value.data() + value.size(), n);
        const bool whole = ec == std::errc() && end == value.data() + value.size();
        if (key == "autopilot" && (value == "normal" || value == "reckless")) {
            launch.autopilot = value;
        } else if (key == "level" && whole && n >= 1 && n <= 10) {
            launch.level = n;
        } else {
            return Fail("--replay: " + cl.replayFile + ": settings." + key +
                            ": this build cannot replay it",
                        2);
        }
    }
    {
        ContentLibrary content(ContentLibrary::DefaultContentDir());
        std::string orderError;
        if (!content.LoadBuildOrder(&orderError)) return Fail(orderError, 1);
        if (!content.HasScene(recording.scene))
            return Fail("--replay: " + cl.replayFile + ": scene: no scene named '" +
                            recording.scene + "' in this game",
                        2);
    }
    std::filesystem::path scratch;
    if (!ReplayPlayer::MakeScratchDirectory(&scratch, &error)) return Fail("--replay: " + error, 1);
    // However the replay ends, its scratch folder goes with it.
    struct RemoveAfterwards {
        std::filesystem::path dir;
        ~RemoveAfterwards() {
            Log::CloseFile();
            std::error_code ec;
            std::filesystem::remove_all(dir, ec);
        }
    } removeAfterwards{scratch};
    if (!ReplayPlayer::PrepareDataDirectory(recording, scratch, &error))
        return Fail("--replay: " + error, 1);
    int code = 0;
    {
        if (cl.headless) Screen::SetSize(recording.width, recording.height);
        EngineOptions options;
        ReplayPlayer::ApplyToOptions(recording, &options);
        options.dataDir = scratch;
        options.headless = cl.headless;
        options.logToFile = false;
        Engine engine(options);
        ReplayPlayer player(engine, recording);
        const bool booted = engine.Boot(&error);
        if (booted)
            for (const auto& hook : LaunchHooks()) hook(engine, launch);
        if (!booted) {
            code = Fail(error, 1);
        } else if (!player.Start(&error)) {
            code = Fail("--replay: " + cl.replayFile + ": " + error, 2);
        } else {
            std::uint64_t hash = 0;
            if (cl.headless) {
                hash = player.RunToEnd();
            } else {
                CommandLine window = cl;
                window.dataDir = scratch.string();
                window.width = recording.width;
                window.height = recording.height;
                window.frames.reset();
                window.seconds.reset();
                window.clicks.clear();  // the watcher's input is not the game's
                window.keys.clear();
                code = RunWindowedReplay(engine, window, player);
                hash = player.RunToEnd();  // a window closed early still ends where the run did
            }
            std::cout << "replay: " << cl.replayFile << " frames=" << player.frameCount()
                      << " hash=" << FormatStateHash(hash);
            if (recording.finalHash != 0) {
                const bool same = hash == recording.finalHash;
                std::cout << (same ? " (matches the recording)"
                                   : " (the recording ended at " +
                                         FormatStateHash(recording.finalHash) + ")");
                if (!same && code == 0) code = 1;
            }
            std::cout << "\n";
        }
    }
    return code;
}

}  // namespace

// Hooks run in the order they were added and can't be removed. They must be in place before
// RunApplication starts its game or replay, and replays call them too, with the recorded settings.
void AddLaunchHook(std::function<void(Engine&, const CommandLine&)> hook) {
    LaunchHooks().push_back(std::move(hook));
}

// Called once, after the last frame of an ordinary headless run and while the engine still exists.
// Windowed runs and replays skip these reports.
void AddHeadlessReport(std::function<std::string(Engine&)> report) {
    HeadlessReports().push_back(std::move(report));
}

int RunApplication(int argc, char** argv) {
    // Past a file-size limit a write fails like one on a full disk, and the game
    // plays on from memory, instead of being killed mid-run.
    std::signal(SIGXFSZ, SIG_IGN);
    CommandLine cl;
    std::string error;
    if (!ParseCommandLine(argc, argv, &cl, &error)) return Fail(error, 2);
    if (cl.help) {
        std::cout << CommandLineHelp();
        return 0;
    }
    if (cl.validate) {
        const std::filesystem::path dir = cl.validateDir.empty()
                                              ? ContentLibrary::DefaultContentDir()
                                              : std::filesystem::path(cl.validateDir);
        return ContentValidator::Run(dir, std::cout);
    }
    if (!cl.scenarios.empty()) {
        ScenarioOptions options;
        options.dataDir = cl.dataDir;
        options.seed = cl.seed;
        options.width = cl.width;
        options.height = cl.height;
        return RunScenarios(cl.scenarios, options, std::cout);
    }
    if (!cl.replayFile.empty()) return RunReplay(cl);
    const std::filesystem::path dataDir = ResolveDataDirectory(cl.dataDir);
    if (dataDir.empty()) Log::Warning("no home directory: the profile is kept in memory only");
    if (cl.dumpPrefs) return DumpPrefs(dataDir);
    if (!cl.scene.empty()) {
        // A wrong scene name is a bad value like any other: say so before anything opens.
        // A scene list that cannot be read is not the flag's fault: it is named instead.
        ContentLibrary content(ContentLibrary::DefaultContentDir());
        std::string orderError;
        if (!content.LoadBuildOrder(&orderError)) return Fail(orderError, 1);
        if (!content.HasScene(cl.scene)) return Fail("--scene: no scene named " + cl.scene, 2);
    }
    return RunGame(cl, dataDir);
}

}  // namespace kv
