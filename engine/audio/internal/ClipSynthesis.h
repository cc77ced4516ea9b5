#pragma once
// The synthesiser behind ClipLibrary.

#include <vector>

#include "engine/audio/AudioClip.h"

namespace kv::audio_internal {

/// Every game clip at this sample rate, in library order.
std::vector<AudioClip> SynthesiseClips(int sampleRate);

/// Turns a sound rendered past the loop length into a loop of that length:
/// the overrun is blended into the start, so the last sample runs on into
/// the first as it did when rendered. Nothing happens without an overrun.
void CrossfadeIntoLoop(std::vector<float>& rendered, std::size_t loopLength);

}  // namespace kv::audio_internal
