// The engine as the window loop's host: the lead's one call to run the game
// in a window. Booting, the first scene and quitting stay the engine's own.

#include "engine/app/CommandLine.h"
#include "engine/app/Engine.h"
#include "engine/app/FocusLoss.h"
#include "engine/app/internal/RecordingSession.h"
#include "engine/app/internal/ReplayPlayer.h"
#include "engine/app/internal/SaveNotice.h"
#include "engine/app/internal/SceneFade.h"
#include "engine/app/platform/PlatformEvents.h"
#include "engine/app/platform/WindowedRunner.h"
#include "engine/audio/Audio.h"
#include "engine/core/Log.h"
#include "engine/input/InputState.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/scene/ContentLibrary.h"
#include "engine/scene/SceneManager.h"
#include "engine/services/AdvertService.h"
#include "engine/time/GameClock.h"
#include "engine/ui/UiDrawList.h"
#include "engine/ui/internal/UiSystem.h"

namespace kv {
namespace {

class EngineHost : public WindowedHost {
public:
    EngineHost(Engine& engine, const CommandLine& cl, RecordingSession* recording)
        : engine_(engine), fixedFrames_(cl.fixedFrames), recording_(recording) {}
    /// The window closed: a load still fading out is performed now, as the
    /// end of the frame that asked for it would have done, so the run ends in
    /// the state a replay of it ends in.
    void ReleaseHeldLoad() {
        engine_.scenes().SetHoldPlainLoads(false);
        engine_.scenes().PerformPendingLoad();
    }
    // While the window is in the background the game stands still and is
    // silent, as a phone app does; nothing of the run is lost.
    void RunFrame(double realSeconds) override {
        const double seconds = fixedFrames_ ? 1.0 / 60.0 : realSeconds;
        // While a held load fades out the game runs no frame, and no input
        // frame begins: it meets the new scene, and whatever was pressed
        // meanwhile, on its next frame, as a run without the fade (and a
        // replay of this one) does.
        if (holdLoads_ && !suspended_ && fadeOut_.Hold(engine_.scenes(), seconds)) return;
        if (!suspended_) {
            if (recording_) {
                recording_->RunFrame(seconds);
            } else {
                engine_.RunFrame(seconds);
            }
        }
        // Whoever feeds the input starts its next frame: what the window delivers
        // before the next engine frame belongs to that frame (and nothing
        // pressed while we stood still reads as fresh).
        engine_.input().BeginFrame();
        // Plain loads fade out in play from here on (the scene the run starts
        // in came at the end of the first frame, with nothing to fade from); a
        // fixed-frame run keeps every window frame a game frame, so its
        // scripted clicks land where they always did.
        if (!holdLoads_ && !fixedFrames_ && !suspended_) {
            holdLoads_ = true;
            engine_.scenes().SetHoldPlainLoads(true);
        }
    }
    void OnPlatformEvents(const PlatformEvents& events) {
        const bool away = events.focusLost || events.minimized;
        const bool back = events.focusGained || events.restored;
        if (away && !suspended_) {
            // The game hears it first, while its time still runs: a pause it
            // opens now is what the player finds on coming back.
            if (recording_) recording_->NoteFocusLoss();
            FocusLoss::Notify();
            suspended_ = true;
            Audio::PauseAll();
            Adverts::Current().SetPaused(true);
            Log::Info("window in the background: game paused");
        } else if (back && suspended_) {
            suspended_ = false;
            Audio::ResumeAll();
            Adverts::Current().SetPaused(false);
            Log::Info("window back in front: game resumed");
        }
    }
    bool QuitRequested() const override { return engine_.quitRequested(); }
    World& world() override { return engine_.world(); }
    const GameClock* clock() const override { return &engine_.clock(); }
    InputState& input() override { return engine_.input(); }
    float fadeOutProgress() const { return fadeOut_.progress(); }

private:
    Engine& engine_;
    bool fixedFrames_ = false;
    bool holdLoads_ = false;
    PlainLoadFadeOut fadeOut_;
    RecordingSession* recording_ = nullptr;
    bool suspended_ = false;
};

// A replay in the window: the recording drives every frame, at its own lengths,
// and what the person watching does with mouse and keys lands in a scratch
// input state the game never reads.
class ReplayHost : public WindowedHost {
public:
    ReplayHost(Engine& engine, ReplayPlayer& replay) : engine_(engine), replay_(replay) {}
    void RunFrame(double) override {
        replay_.StepFrame();
        watcher_.BeginFrame();
    }
    bool QuitRequested() const override { return replay_.Done() || engine_.quitRequested(); }
    World& world() override { return engine_.world(); }
    const GameClock* clock() const override { return &engine_.clock(); }
    InputState& input() override { return watcher_; }

private:
    Engine& engine_;
    ReplayPlayer& replay_;
    InputState watcher_;
};

int RunWithHost(Engine& engine, const CommandLine& commandLine, WindowedHost& host,
                EngineHost* engineHost) {
    if (!engine.options().contentDir.empty())
        WindowedRunner::SetContentDirectory(engine.options().contentDir);
    SaveNotice saveNotice;
    SceneFade fade;
    WindowedRunner::SetUiHook(
        [&engine, &saveNotice, &fade, engineHost](UiDrawList& list, int width, int height) {
            engine.ui().BuildDrawList(list, width, height);
            fade.Update(engine.scenes().switches(), engine.scenes().building(),
                        engine.clock().unscaledTime());
            if (engineHost) fade.Hold(engineHost->fadeOutProgress());
            fade.Draw(list, width, height);  // over the game's interface, under the notices
            saveNotice.Update(engine.prefs().IsSaving(), engine.prefs().SaveProblem(),
                              engine.clock().unscaledTime());
            saveNotice.Draw(list, width, height);
            Adverts::Current().DrawCard(list, width, height);  // an advert covers everything
        });
    if (engineHost)
        WindowedRunner::SetEventsHook(
            [engineHost](const PlatformEvents& events) { engineHost->OnPlatformEvents(events); });
    const int code = WindowedRunner::Run(host, commandLine);
    WindowedRunner::SetUiHook({});
    WindowedRunner::SetEventsHook({});
    return code;
}

}  // namespace

int RunWindowed(Engine& engine, const CommandLine& commandLine, RecordingSession* recording) {
    EngineHost host(engine, commandLine, recording);
    const int code = RunWithHost(engine, commandLine, host, &host);
    host.ReleaseHeldLoad();
    return code;
}

int RunWindowedReplay(Engine& engine, const CommandLine& commandLine, ReplayPlayer& replay) {
    ReplayHost host(engine, replay);
    return RunWithHost(engine, commandLine, host, nullptr);
}

}  // namespace kv
