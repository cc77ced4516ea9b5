// The window run in a browser. The browser owns the loop: Run sets everything
// up, hands the frame driver to the page's animation frames and gives control
// back to the browser for good, never returning to its caller (whose engine
// lives on: see kv_keep_stack). Each animation frame runs one frame; nothing
// here or below it waits.

#include <emscripten/emscripten.h>

#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "engine/app/CommandLine.h"
#include "engine/app/FrameDriver.h"
#include "engine/app/platform/WindowedRunner.h"
#include "engine/app/platform/web/WebPage.h"
#include "engine/app/platform/web/WebPlatform.h"
#include "engine/core/Log.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/render/gl/GlRenderBackend.h"
#include "engine/render/internal/RenderScale.h"
#include "engine/render/internal/Renderer.h"

// clang-format off  (JavaScript)
EM_JS(int, kv_page_cores, (), { return navigator.hardwareConcurrency || 0; });

// Handing the loop to the browser leaves main by a JavaScript exception, and
// the toolchain's exception glue gives the C stack back on the way out: the
// callers' frames, the engine among them, would be overwritten by the next
// callback. Once main is left, the stack pointer is set back to where it is
// now, so every later callback (frames, the page's events) runs below those
// frames and they stay as they are for the page's life.
EM_JS(void, kv_keep_stack, (), {
    const keep = stackSave();
    queueMicrotask(function() { stackRestore(keep); });
});
// clang-format on

namespace kv {
namespace {

constexpr const char* kFontPath = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

// Everything a running page needs between animation frames.
struct WebRun {
    std::unique_ptr<WebPlatform> platform;
    GlRenderBackend* gl = nullptr;
    std::unique_ptr<Renderer> renderer;
    std::unique_ptr<FrameDriver> driver;
};

void Tick(void* arg) {
    WebRun& run = *static_cast<WebRun*>(arg);
    const bool more = run.driver->Frame();
    if (run.driver->frames() == 1) WebPage::FirstFrameDrawn(emscripten_get_now());
    if (more) return;
    const int code = run.driver->Finish();
    emscripten_cancel_main_loop();
    Log::Info("the game ended (code " + std::to_string(code) + ")");
    WebPage::FlushProfile();
    WebPage::Ended(code);
}

}  // namespace

int WindowedRunner::Run(WindowedHost& host, const CommandLine& cl) {
    const std::filesystem::path dataDir = ResolveDataDirectory(cl.dataDir);
    std::optional<float> configScale;
    std::optional<bool> configAntialias;
    std::string error;
    if (!FrameDriver::LoadBindings(host.input(), contentDirectory(), dataDir, &configScale, &error,
                                   &configAntialias)) {
        Log::Error(error);
        return 2;
    }
    // The console has every line; a log file in the profile folder would be
    // copied to IndexedDB again with each write to the profile, growing visit
    // by visit.
    Log::CloseFile();
    std::error_code ignored;
    if (!dataDir.empty()) std::filesystem::remove(dataDir / "kovalane.log", ignored);

    // Made once and kept for the page's life: the browser calls Tick with it.
    static WebRun run;
    run.platform = WebPlatform::Open(&error);
    if (!run.platform) {
        Log::Error(error);
        return 3;
    }
    auto backend = std::make_unique<GlRenderBackend>();
    run.gl = backend.get();
    run.renderer = std::make_unique<Renderer>(std::move(backend));
    if (!run.gl->Initialize(&error) || !run.renderer->LoadFont(kFontPath, &error)) {
        Log::Error(error);
        return 3;
    }
    Log::Info("window: " + run.gl->rendererName() + " in a browser canvas of " +
              std::to_string(run.platform->surface().width) + "x" +
              std::to_string(run.platform->surface().height) + " pixels, " +
              std::to_string(run.platform->surface().pixelRatio).substr(0, 4) + " per CSS pixel");
    {
        // A phone's canvas has two to three pixels per point: few cores draw
        // the 3D view smaller and stretch it, as on the desktop.
        const RenderScale::Machine machine{kv_page_cores(), false};
        const std::optional<float> flag =
            cl.renderScale ? std::optional<float>(float(*cl.renderScale)) : std::nullopt;
        const RenderScale::Choice choice = RenderScale::Choose(machine, configScale, flag);
        run.renderer->SetRenderScale(choice.scale);
        Log::Info("render scale " + std::to_string(run.renderer->renderScale()).substr(0, 4) +
                  ": " + choice.reason);
    }
    // The canvas itself is never multisampled: the 3D view is, in buffers of
    // its own, so the scaled view is smoothed too and the interface stays sharp.
    run.gl->SetMultisample(
        FrameDriver::ChooseAntialias(run.gl->rendererName(), cl.noAntialias, configAntialias));
    // Every write to the profile goes on to the browser's storage.
    PreferenceStore::SetWrittenHook([] { WebPage::SyncProfile(); });
    WebPage::SyncProfile();  // what the store did on opening (a new file, say)

    FrameDriver::Options options = FrameDriver::Options::From(cl, dataDir);
    options.gpu = run.gl->rendererName();
    options.startedAt = run.platform->Now();
    run.driver = std::make_unique<FrameDriver>(*run.platform, host, *run.renderer,
                                               std::move(options), hooks());
    // 0 frames per second = the browser's animation frames. Never returns.
    kv_keep_stack();
    emscripten_set_main_loop_arg(Tick, &run, 0, 1);
    return 0;
}

}  // namespace kv
