// The part of every audio backend that is not about the device: the clip
// list by name, the clamps on gain and pitch, and the choice of backend.
// Asking for the real device never fails the game: without a sound card the
// null backend answers and one log line says the game is silent.

#include "engine/audio/AudioSystem.h"

#include <algorithm>
#include <atomic>
#include <cmath>

#include "engine/audio/internal/LoopbackAudioSystem.h"
#include "engine/audio/internal/NullAudioSystem.h"
#include "engine/audio/internal/OpenAlAudioSystem.h"
#include "engine/core/Log.h"

namespace kv {
namespace {
std::atomic<std::uint64_t> g_nextSerial{1};
}  // namespace

AudioSystem::AudioSystem() : serial_(g_nextSerial++) {}

std::unique_ptr<AudioSystem> AudioSystem::Create(AudioBackend backend) {
    switch (backend) {
        case AudioBackend::Device: {
            std::string why;
            if (auto device = OpenAlAudioSystem::OpenDevice(&why)) return device;
            Log::Warning("audio: no sound device (" + why + "); the game runs silent");
            return std::make_unique<NullAudioSystem>();
        }
        case AudioBackend::Loopback:
            return LoopbackAudioSystem::Open();
        case AudioBackend::Null:
            return std::make_unique<NullAudioSystem>();
    }
    return std::make_unique<NullAudioSystem>();
}

ClipId AudioSystem::AddClip(const AudioClip& clip) {
    if (clip.name.empty() || clip.samples.empty() || clip.sampleRate <= 0) {
        Log::Warning("audio: clip \"" + clip.name + "\" is empty and was not added");
        return {};
    }
    std::uint32_t data = 0;
    if (!UploadClip(clip, &data)) {
        Log::Warning("audio: the " + std::string(BackendName()) + " backend refused clip \"" +
                     clip.name + "\"");
        return {};
    }
    StoredClip stored{clip.name, clip.duration(), data};
    clips_.push_back(std::move(stored));
    clipGenerations_.push_back(NextGeneration());
    return ClipId{HandleId{std::uint32_t(clips_.size() - 1), clipGenerations_.back()}};
}

ClipId AudioSystem::FindClip(std::string_view name) const {
    // Newest first: a clip added again under the same name wins.
    for (std::size_t i = clips_.size(); i-- > 0;)
        if (clips_[i].name == name) return ClipId{HandleId{std::uint32_t(i), clipGenerations_[i]}};
    return {};
}

const AudioSystem::StoredClip* AudioSystem::GetClip(ClipId clip) const {
    const HandleId h = clip.handle;
    if (h.IsEmpty() || h.index >= clips_.size() || clipGenerations_[h.index] != h.generation)
        return nullptr;
    return &clips_[h.index];
}

double AudioSystem::ClipDuration(ClipId clip) const {
    const StoredClip* c = GetClip(clip);
    return c ? c->duration : 0.0;
}

std::vector<std::uint32_t> AudioSystem::AllClipData() const {
    std::vector<std::uint32_t> out;
    for (const StoredClip& c : clips_) out.push_back(c.backendData);
    return out;
}

float AudioSystem::ClampGain(float gain, float previous) {
    if (!std::isfinite(gain)) return previous;
    return std::clamp(gain, 0.0f, 1.0f);
}

float AudioSystem::ClampPitch(float pitch, float previous) {
    if (!std::isfinite(pitch)) return previous;
    return std::clamp(pitch, 0.01f, 10.0f);
}

}  // namespace kv
