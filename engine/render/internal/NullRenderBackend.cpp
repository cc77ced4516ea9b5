#include "engine/render/internal/NullRenderBackend.h"

namespace kv {

void NullRenderBackend::Submit(const RenderFrame& frame) {
    ++frames_;
    last_ = frame;
    last_.font = nullptr;
    // Counted as the GL backend draws: one call per batch, the sky of each pass
    // that shows it, and one for the interface.
    drawCalls_ = static_cast<int>(frame.batches.size());
    for (const CameraPass& p : frame.passes)
        if (p.clear == CameraClear::Sky) ++drawCalls_;
    if (!frame.ui.empty()) ++drawCalls_;
}

}  // namespace kv
