#pragma once
// A backend that draws nothing and remembers what it was asked to draw:
// for tests and for runs without a display.

#include "engine/render/internal/RenderBackend.h"
#include "engine/render/internal/RenderFrame.h"

namespace kv {

class NullRenderBackend : public RenderBackend {
public:
    const char* name() const override { return "null"; }
    void Submit(const RenderFrame& frame) override;
    bool ReadPixels(FrameImage*) override { return false; }
    int drawCalls() const override { return drawCalls_; }

    int framesSubmitted() const { return frames_; }
    /// A copy of the last frame submitted (its font pointer is not kept).
    const RenderFrame& lastFrame() const { return last_; }

private:
    int frames_ = 0;
    int drawCalls_ = 0;
    RenderFrame last_;
};

}  // namespace kv
