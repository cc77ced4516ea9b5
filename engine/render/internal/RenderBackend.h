#pragma once
// What draws a prepared frame. The OpenGL backend puts it on the screen; the
// null backend only counts, so tests and headless runs need no display.

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Forward.h"

namespace kv {

struct FrameImage {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgba;  // top row first, as image files store it
};

class RenderBackend {
public:
    virtual ~RenderBackend() = default;
    virtual const char* name() const = 0;
    /// Draws the whole frame (not yet shown: the window swaps it).
    virtual void Submit(const RenderFrame& frame) = 0;
    /// The pixels of the frame last submitted; false if this backend has none.
    virtual bool ReadPixels(FrameImage* out) = 0;
    /// Waits until everything submitted is drawn (benchmarks, offscreen windows).
    virtual void Finish() {}
    /// Draw calls the last Submit made.
    virtual int drawCalls() const = 0;
};

}  // namespace kv
