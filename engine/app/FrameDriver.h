#pragma once
// The frame driver: one windowed frame in the engine's order, on any platform.
//
// Each Frame() pumps the platform's events into the input state, runs the
// host's frame (fixed steps and update, on real time clamped so a stall does
// not hurl the train forward), draws the world and the interface, presents,
// and keeps the figures the overlay and the bench read. It never waits and
// never loops on its own: the desktop calls it until it says stop, a browser
// calls it once per animation frame. Finish() takes the --screenshot picture
// and prints the bench lines once the last frame is done.

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/app/CommandLine.h"
#include "engine/app/platform/HelpOverlay.h"
#include "engine/app/platform/Platform.h"
#include "engine/app/platform/PlatformEvents.h"
#include "engine/core/Forward.h"
#include "engine/render/internal/DebugOverlay.h"
#include "engine/ui/UiDrawList.h"

namespace kv {

/// What the window loop drives: the engine (see RunWindowed), or a benchmark's own scene.
class WindowedHost {
public:
    virtual ~WindowedHost() = default;
    virtual void RunFrame(double realSeconds) = 0;
    virtual bool QuitRequested() const = 0;
    virtual World& world() = 0;
    /// The clock whose fixed steps the overlay shows; nullptr = none.
    virtual const GameClock* clock() const = 0;
    /// Where the window's events go. The host makes it current for Input and
    /// starts its next frame (InputState::BeginFrame) at the end of RunFrame, as
    /// the engine does, so what arrives between two frames belongs to the next.
    virtual InputState& input() = 0;
};

class FrameDriver {
public:
    /// Fills the interface draw list for a window of this size (pixels, origin bottom left).
    using UiHook = std::function<void(UiDrawList& list, int width, int height)>;
    /// The scene the overlay names; without one, Scenes::ActiveName().
    using SceneNameHook = std::function<std::string()>;
    /// Told this frame's platform events before the engine runs the frame.
    using EventsHook = std::function<void(const PlatformEvents& events)>;

    struct Hooks {
        UiHook ui;
        SceneNameHook sceneName;
        EventsHook events;
        bool overlayVisible = false;  // the F3 overlay from the first frame
    };

    struct Options {
        long long frameLimit = -1;         // frames to run; -1 = until something else ends it
        std::optional<double> seconds;     // real seconds to run, counted from startedAt
        bool bench = false;                // keep frame times and print the bench lines
        std::filesystem::path screenshot;  // the last frame's picture; empty = none
        std::filesystem::path dataDir;     // the screenshot key writes under it; empty = nowhere
        std::vector<CommandLine::Click> clicks;  // scripted, through the platform's queue
        std::vector<CommandLine::KeyTap> keys;
        std::vector<CommandLine::FieldSet> sets;  // scripted values, before the frame runs
        std::optional<CommandLine::Until> until;  // ends the run once a value holds
        std::string gpu;                          // the GL driver's name, for the bench lines
        double startedAt = 0;                     // the platform clock when the runner began
        /// The options a window run's flags ask for.
        static Options From(const CommandLine& cl, const std::filesystem::path& dataDir);
    };

    /// Ready to run; the Screen takes the platform's surface size at once.
    FrameDriver(Platform& platform, WindowedHost& host, Renderer& renderer, Options options,
                Hooks hooks);
    FrameDriver(Platform& platform, WindowedHost& host, Renderer& renderer, Options options);

    /// Runs one frame. False once the run is over (quit, the frame or time limit,
    /// or the host asked); from then on it does nothing.
    bool Frame();
    /// After the last frame: the --screenshot picture and the bench lines.
    /// Returns the run's exit code (0, or 3 when the picture could not be written).
    /// Runs once; later calls return the same code.
    int Finish();

    bool done() const { return done_; }
    long long frames() const { return frames_; }

    /// Reads the key bindings from the content's config.json and the player's
    /// own config.json from the data directory (bindings and render scale). A
    /// bad content config is an error; a bad player config is logged and ignored.
    static bool LoadBindings(InputState& input, const std::filesystem::path& contentDir,
                             const std::filesystem::path& dataDir,
                             std::optional<float>* configScale, std::string* error);
    /// Picks the render scale for this machine, the flag and the player's
    /// config, sets it and logs why. True when the GL driver is a software one.
    static bool ChooseRenderScale(Renderer& renderer, const std::string& gpu,
                                  std::optional<double> flagScale,
                                  std::optional<float> configScale);

private:
    void QueueScripted();
    // The --set values due this frame, and the --until watch after it; false
    // (and the run ends with exit code 2) when a target or a value is not one.
    bool ApplyScriptedSets();
    void WatchUntil();
    double Render(bool forScreenshot);  // GL seconds
    void WriteKeyScreenshot();

    Platform& platform_;
    WindowedHost& host_;
    Renderer& renderer_;
    Options options_;
    Hooks hooks_;
    DebugOverlay overlay_;
    HelpOverlay help_;
    UiDrawList ui_;
    SurfaceSize size_;
    std::vector<double> benchFrame_, benchCpu_;
    std::string lastScene_;  // the scene whose first frame was last logged
    long long frames_ = 0;
    double last_ = 0;
    bool done_ = false;
    bool finished_ = false;
    int exitCode_ = 0;
    long long untilMetAt_ = -1;  // the frame the --until value first held
};

}  // namespace kv
