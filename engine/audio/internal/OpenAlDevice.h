#pragma once
// The ALC device and context behind an OpenAL backend, shared by the device
// and loopback flavours. Only the audio module's .cpp files include this.

#include <AL/al.h>
#include <AL/alc.h>
#if __has_include(<AL/alext.h>)
#include <AL/alext.h>
#else
// The browser's OpenAL has no extension header and no loopback device: these
// few names of the loopback extension let the code build, and the extension
// check at run time then says no, so there the loopback backend is never made.
using LPALCLOOPBACKOPENDEVICESOFT = ALCdevice* (*)(const ALCchar*);
using LPALCISRENDERFORMATSUPPORTEDSOFT = ALCboolean (*)(ALCdevice*, ALCsizei, ALCenum, ALCenum);
using LPALCRENDERSAMPLESSOFT = void (*)(ALCdevice*, ALCvoid*, ALCsizei);
constexpr ALCenum ALC_FORMAT_CHANNELS_SOFT = 0x1990;
constexpr ALCenum ALC_FORMAT_TYPE_SOFT = 0x1991;
constexpr ALCenum ALC_STEREO_SOFT = 0x1501;
constexpr ALCenum ALC_FLOAT_SOFT = 0x1406;
#endif

#include "engine/audio/internal/OpenAlAudioSystem.h"

namespace kv {

struct OpenAlAudioSystem::Device {
    ALCdevice* device = nullptr;
    ALCcontext* context = nullptr;
    LPALCRENDERSAMPLESSOFT renderSamples = nullptr;  // loopback only

    Device() = default;
    Device(const Device&) = delete;
    Device& operator=(const Device&) = delete;
    ~Device() {
        if (context) {
            if (alcGetCurrentContext() == context) alcMakeContextCurrent(nullptr);
            alcDestroyContext(context);
        }
        if (device) alcCloseDevice(device);
    }
};

}  // namespace kv
