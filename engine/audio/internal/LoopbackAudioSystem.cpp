// The loopback flavour of the OpenAL backend: the same sources and buffers,
// mixed only when a test asks, into floats it can inspect. It renders stereo
// (the format every OpenAL Soft build supports) and hands back the mean of
// the two channels, since the game's sounds are not placed in space.

#include "engine/audio/internal/LoopbackAudioSystem.h"

#include "engine/audio/internal/OpenAlDevice.h"

namespace kv {

std::unique_ptr<LoopbackAudioSystem> LoopbackAudioSystem::Open(int sampleRate) {
    if (sampleRate <= 0 || !alcIsExtensionPresent(nullptr, "ALC_SOFT_loopback")) return nullptr;
    auto openLoopback = reinterpret_cast<LPALCLOOPBACKOPENDEVICESOFT>(
        alcGetProcAddress(nullptr, "alcLoopbackOpenDeviceSOFT"));
    auto formatSupported = reinterpret_cast<LPALCISRENDERFORMATSUPPORTEDSOFT>(
        alcGetProcAddress(nullptr, "alcIsRenderFormatSupportedSOFT"));
    auto render = reinterpret_cast<LPALCRENDERSAMPLESSOFT>(
        alcGetProcAddress(nullptr, "alcRenderSamplesSOFT"));
    if (!openLoopback || !formatSupported || !render) return nullptr;

    auto device = std::make_unique<Device>();
    device->device = openLoopback(nullptr);
    if (!device->device) return nullptr;
    if (!formatSupported(device->device, sampleRate, ALC_STEREO_SOFT, ALC_FLOAT_SOFT))
        return nullptr;
    const ALCint attributes[] = {ALC_FORMAT_CHANNELS_SOFT,
                                 ALC_STEREO_SOFT,
                                 ALC_FORMAT_TYPE_SOFT,
                                 ALC_FLOAT_SOFT,
                                 ALC_FREQUENCY,
                                 sampleRate,
                                 0};
    device->context = alcCreateContext(device->device, attributes);
    if (!device->context) return nullptr;
    device->renderSamples = render;
    return std::unique_ptr<LoopbackAudioSystem>(
        new LoopbackAudioSystem(std::move(device), sampleRate));
}

LoopbackAudioSystem::LoopbackAudioSystem(std::unique_ptr<Device> device, int sampleRate)
    : OpenAlAudioSystem(std::move(device)), sampleRate_(sampleRate) {}

std::vector<float> LoopbackAudioSystem::Render(int frames) {
    if (frames <= 0) return {};
    Select();
    std::vector<float> stereo(static_cast<std::size_t>(frames) * 2);
    this->device().renderSamples(this->device().device, stereo.data(), frames);
    std::vector<float> mono(static_cast<std::size_t>(frames));
    for (std::size_t i = 0; i < mono.size(); ++i)
        mono[i] = 0.5f * (stereo[2 * i] + stereo[2 * i + 1]);
    return mono;
}

}  // namespace kv
