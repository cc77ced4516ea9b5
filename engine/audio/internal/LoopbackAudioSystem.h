#pragma once
// OpenAL rendering into memory instead of a sound card: the tests' backend.
// Nothing sounds until Render is called, and then exactly that many frames
// are mixed, so a test can look at what the game would have played.

#include <memory>
#include <vector>

#include "engine/audio/internal/OpenAlAudioSystem.h"

namespace kv {

class LoopbackAudioSystem final : public OpenAlAudioSystem {
public:
    static constexpr int kDefaultSampleRate = 44100;

    /// nullptr when the OpenAL library has no loopback extension.
    static std::unique_ptr<LoopbackAudioSystem> Open(int sampleRate = kDefaultSampleRate);

    const char* BackendName() const override { return "loopback"; }
    int sampleRate() const { return sampleRate_; }

    /// Mixes the next `frames` frames and returns them as mono floats (the
    /// mean of the two output channels).
    std::vector<float> Render(int frames);
    std::vector<float> RenderSeconds(double seconds) {
        return Render(int(seconds * sampleRate_ + 0.5));
    }

private:
    LoopbackAudioSystem(std::unique_ptr<Device> device, int sampleRate);
    int sampleRate_;
};

}  // namespace kv
