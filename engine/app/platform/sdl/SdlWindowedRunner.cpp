// The window run on the desktop: the key bindings, an SDL window, the GL
// renderer and its font, then the frame driver called until it says stop.
// On a software GL driver its rasteriser threads get a core each (a Linux
// matter, so it is done here and not in the driver).

#include <memory>
#include <optional>
#include <string>

#include "engine/app/CommandLine.h"
#include "engine/app/FrameDriver.h"
#include "engine/app/platform/WindowedRunner.h"
#include "engine/app/platform/sdl/RasterThreadPinning.h"
#include "engine/app/platform/sdl/SdlPlatform.h"
#include "engine/core/Log.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/render/gl/GlRenderBackend.h"
#include "engine/render/internal/Renderer.h"

namespace kv {
namespace {

constexpr const char* kFontPath = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

}  // namespace

int WindowedRunner::Run(WindowedHost& host, const CommandLine& cl) {
    const double startedAt = SdlPlatform::SteadySeconds();
    const std::filesystem::path dataDir = ResolveDataDirectory(cl.dataDir);
    std::optional<float> configScale;
    std::optional<bool> configAntialias;
    std::string error;
    if (!FrameDriver::LoadBindings(host.input(), contentDirectory(), dataDir, &configScale, &error,
                                   &configAntialias)) {
        Log::Error(error);
        return 2;
    }
    const std::unique_ptr<SdlPlatform> platform = SdlPlatform::Open(cl);
    if (!platform) return 3;

    // The renderer goes before the window does: its GL objects need the context.
    auto backend = std::make_unique<GlRenderBackend>();
    GlRenderBackend* gl = backend.get();
    Renderer renderer(std::move(backend));
    if (!gl->Initialize(&error) || !renderer.LoadFont(kFontPath, &error)) {
        Log::Error(error);
        gl->Shutdown();
        return 3;
    }
    Log::Info("window: " + gl->rendererName() + ", video driver " + platform->driverName());
    if (FrameDriver::ChooseRenderScale(renderer, gl->rendererName(), cl.renderScale, configScale))
        RasterThreadPinning::Apply();
    gl->SetMultisample(
        FrameDriver::ChooseAntialias(gl->rendererName(), cl.noAntialias, configAntialias));

    FrameDriver::Options options = FrameDriver::Options::From(cl, dataDir);
    options.gpu = gl->rendererName();
    options.startedAt = startedAt;
    FrameDriver driver(*platform, host, renderer, std::move(options), hooks());
    while (driver.Frame()) {
    }
    const int code = driver.Finish();
    gl->Shutdown();
    return code;
}

}  // namespace kv
