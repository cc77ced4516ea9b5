#pragma once
// The desktop platform: an SDL window with a GL context, and SDL's events
// (keyboard, mouse, touch screen, game controllers, the window's own) turned
// into the engine's input. The only place in the tree that talks to SDL.

#include <SDL.h>

#include <map>
#include <memory>
#include <string>

#include "engine/app/platform/Platform.h"
#include "engine/core/Forward.h"

namespace kv {

class SdlPlatform : public Platform {
public:
    /// Starts SDL's video and opens the window with a GL 3.3 core context, or
    /// GLES 3.0 where that is all there is. Without a display it logs why, with
    /// what to do instead, and gives nullptr (the run's exit code is then 3).
    static std::unique_ptr<SdlPlatform> Open(const CommandLine& cl);
    ~SdlPlatform() override;
    SdlPlatform(const SdlPlatform&) = delete;
    SdlPlatform& operator=(const SdlPlatform&) = delete;

    /// The steady clock's seconds, readable before a window exists.
    static double SteadySeconds();

    /// SDL's video driver ("x11", "wayland", "offscreen").
    std::string driverName() const;

    SurfaceSize surface() const override { return drawable_; }
    void PumpEvents(PlatformInput& into) override;
    void Present() override;
    double Now() const override { return SteadySeconds(); }
    double MillisecondsSinceProcessStart() const override;
    void KeepScreenAwake(bool awake) override;
    bool WaitForGpuEachFrame() const override { return offscreen_; }
    void QueueMouseButton(bool down, int x, int y) override;
    void QueueKey(Key key, bool down) override;

private:
    SdlPlatform() = default;
    void ReadDrawableSize();
    void OnControllerAxis(const SDL_ControllerAxisEvent& axis, PlatformInput& into);
    void OnControllerRemoved(SDL_JoystickID id, PlatformInput& into);
    int BeginFinger(SDL_FingerID finger);
    int FindFinger(SDL_FingerID finger) const;

    SDL_Window* window_ = nullptr;
    SDL_GLContext context_ = nullptr;
    SurfaceSize drawable_;
    bool offscreen_ = false;
    bool fullscreen_ = false;
    bool screenKeptAwake_ = false;
    bool triggerBraking_ = false;  // the left trigger past its press point
    std::map<SDL_JoystickID, SDL_GameController*> controllers_;
    // Touch screens report fingers by large ids; the game sees small ones.
    std::map<SDL_FingerID, int> fingers_;
};

}  // namespace kv
