#pragma once
// The OpenGL backend: draws prepared frames with a current GL 3.3 core or
// GLES 3.0 context (made by the window layer). Meshes and textures go to the
// GPU the first time they are drawn and again when their version changes.

#include <memory>
#include <string>

#include "engine/render/internal/RenderBackend.h"

namespace kv {

class GlRenderBackend : public RenderBackend {
public:
    GlRenderBackend();
    ~GlRenderBackend() override;

    /// Compiles the shaders and makes the fixed buffers; needs a current context.
    bool Initialize(std::string* error);
    /// Frees every GL object while the context still exists.
    void Shutdown();

    const char* name() const override { return "opengl"; }
    void Submit(const RenderFrame& frame) override;
    bool ReadPixels(FrameImage* out) override;
    void Finish() override;
    int drawCalls() const override;

    /// The driver's own description ("llvmpipe (LLVM 15.0.6, 256 bits)").
    std::string rendererName() const;
    /// Multisamples the 3D view with this many samples (0 = off), fitted to
    /// what the driver offers; a driver that offers none or refuses the
    /// buffers is logged and the view is drawn as before. Returns the samples used.
    int SetMultisample(int samples);
    int multisample() const;

private:
    struct State;
    std::unique_ptr<State> state_;
};

}  // namespace kv
