#pragma once
// The synthesiser behind ClipLibrary.

#include <vector>

#include "engine/audio/AudioClip.h"

namespace kv::audio_internal {

/// Every game clip at this sample rate, in library order.
std::vector<AudioClip> SynthesiseClips(int sampleRate);

}  // namespace kv::audio_internal
