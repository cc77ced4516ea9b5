#pragma once
// Writes clips as 16-bit mono PCM WAV files, so a person can listen to what
// the synthesiser makes without running the game.

#include <filesystem>
#include <string_view>

#include "engine/audio/AudioClip.h"

namespace kv {

class WavWriter {
public:
    /// False (and a log warning) when the file cannot be written.
    static bool Write(const AudioClip& clip, const std::filesystem::path& path);
};

/// Writes the standard library's clip of that name; false for an unknown name.
bool WriteClipWav(std::string_view name, const std::filesystem::path& path);
/// Writes every standard clip as <folder>/<name>.wav, creating the folder;
/// returns how many were written.
int WriteAllClipWavs(const std::filesystem::path& folder);

}  // namespace kv
