// The clip library: the game's whole sound set, made once at start-up by the
// synthesiser and then handed to whichever audio backend runs. It keeps the
// samples (not only the backend's copies) so that a clip can be written to a
// WAV for listening and so the null backend knows every clip's length.

#include "engine/audio/internal/ClipLibrary.h"

#include "engine/audio/AudioSystem.h"
#include "engine/audio/internal/ClipSynthesis.h"

namespace kv {

ClipLibrary ClipLibrary::Synthesise(int sampleRate) {
    ClipLibrary library;
    library.clips_ = audio_internal::SynthesiseClips(sampleRate > 0 ? sampleRate : kSampleRate);
    return library;
}

const ClipLibrary& ClipLibrary::Standard() {
    static const ClipLibrary library = Synthesise();
    return library;
}

const AudioClip* ClipLibrary::Find(std::string_view name) const {
    for (const AudioClip& clip : clips_)
        if (clip.name == name) return &clip;
    return nullptr;
}

std::vector<std::string> ClipLibrary::Names() const {
    std::vector<std::string> names;
    for (const AudioClip& clip : clips_) names.push_back(clip.name);
    return names;
}

int ClipLibrary::LoadInto(AudioSystem& system) const {
    int loaded = 0;
    for (const AudioClip& clip : clips_) loaded += bool(system.AddClip(clip));
    return loaded;
}

}  // namespace kv
