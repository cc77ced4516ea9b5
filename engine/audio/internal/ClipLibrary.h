#pragma once
// The game's sounds, synthesised in code at start-up: no sound file ships.
// Names (see docs/audio.md): "horn", "brake", "engine_idle", "run_slow",
// "run_fast", "crowd", "click", "click2", "crash", "jingle_complete",
// "jingle_failed", "music".

#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/core/Forward.h"

namespace kv {

class ClipLibrary {
public:
    static constexpr int kSampleRate = 22050;

    /// Synthesises every clip; the same samples on every call and machine.
    static ClipLibrary Synthesise(int sampleRate = kSampleRate);
    /// The game's library, synthesised once on first use.
    static const ClipLibrary& Standard();

    const AudioClip* Find(std::string_view name) const;
    const std::vector<AudioClip>& clips() const { return clips_; }
    std::vector<std::string> Names() const;
    /// Adds every clip to the system; returns how many it took.
    int LoadInto(AudioSystem& system) const;

private:
    std::vector<AudioClip> clips_;
};

}  // namespace kv
