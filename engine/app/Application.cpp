// The program's front door. Every mode (validate, dump the profile, run
// scenarios, headless, windowed) starts here, and every bad flag or value
// ends here with one line and exit code 2, before anything is opened.

#include "engine/app/Application.h"

#include <atomic>
#include <csignal>
#include <cstdio>
#include <iostream>
#include <vector>

#include "engine/app/CommandLine.h"
#include "engine/app/Engine.h"
#include "engine/app/HeadlessSummary.h"
#include "engine/app/ScenarioRunner.h"
#include "engine/app/Screen.h"
#include "engine/app/platform/WindowedRunner.h"
#include "engine/core/Log.h"
#include "engine/core/Value.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/scene/ContentLibrary.h"
#include "engine/scene/ContentValidator.h"
#include "engine/scene/SceneManager.h"
#include "engine/time/Time.h"

namespace kv {
namespace {

std::atomic<bool> g_stop{false};

std::vector<std::function<void(Engine&, const CommandLine&)>>& LaunchHooks() {
    static std::vector<std::function<void(Engine&, const CommandLine&)>> hooks;
    return hooks;
}

std::vector<std::function<std::string(Engine&)>>& HeadlessReports() {
    static std::vector<std::function<std::string(Engine&)>> reports;
    return reports;
}

void OnSignal(int) { g_stop = true; }

int Fail(const std::string& message, int code) {
    std::fprintf(stderr, "kovalane: %s\n", message.c_str());
    return code;
}

int DumpPrefs(const std::filesystem::path& dataDir) {
    Log::SetStderrLevel(LogLevel::Error);
    std::unique_ptr<PreferenceStore> store =
        dataDir.empty() ? PreferenceStore::InMemory() : PreferenceStore::Open(dataDir);
    Value all = Value::MakeObject();
    for (const PreferenceEntry& e : store->Entries())
        all.Set(e.key, e.isInt ? Value(e.intValue) : Value(e.stringValue));
    std::cout << all.ToJson() << "\n";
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
    if (!engine.StartScene(cl.scene, &error)) return Fail("--scene: " + error, 2);
    if (!cl.headless) return RunWindowed(engine, cl);

    std::signal(SIGINT, OnSignal);
    std::signal(SIGTERM, OnSignal);
    const double frame = 1.0 / 60.0;
    long long frames = 0;
    while (!g_stop && !engine.quitRequested()) {
        if (cl.frames && frames >= *cl.frames) break;
        if (cl.seconds && Time::time() >= *cl.seconds - 1e-9) break;
        engine.RunFrame(frame);
        ++frames;
    }
    std::signal(SIGINT, SIG_DFL);
    std::signal(SIGTERM, SIG_DFL);
    std::cout << HeadlessSummaryLine(engine, frames) << "\n";
    for (const auto& report : HeadlessReports())
        if (std::string line = report(engine); !line.empty()) std::cout << line << "\n";
    return 0;
}

}  // namespace

void AddLaunchHook(std::function<void(Engine&, const CommandLine&)> hook) {
    LaunchHooks().push_back(std::move(hook));
}

void AddHeadlessReport(std::function<std::string(Engine&)> report) {
    HeadlessReports().push_back(std::move(report));
}

int RunApplication(int argc, char** argv) {
    CommandLine cl;
    std::string error;
    if (!ParseCommandLine(argc, argv, &cl, &error)) return Fail(error, 2);
    if (cl.help) {
        std::cout << CommandLineHelp();
        return 0;
    }
    if (cl.validate) {
        const std::filesystem::path dir =
            cl.validateDir.empty() ? ContentLibrary::DefaultContentDir() : std::filesystem::path(cl.validateDir);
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
    const std::filesystem::path dataDir = ResolveDataDirectory(cl.dataDir);
    if (dataDir.empty()) Log::Warning("no home directory: the profile is kept in memory only");
    if (cl.dumpPrefs) return DumpPrefs(dataDir);
    if (!cl.scene.empty()) {
        // A wrong scene name is a bad value like any other: say so before anything opens.
        ContentLibrary content(ContentLibrary::DefaultContentDir());
        if (!content.HasScene(cl.scene)) return Fail("--scene: no scene named " + cl.scene, 2);
    }
    return RunGame(cl, dataDir);
}

}  // namespace kv
