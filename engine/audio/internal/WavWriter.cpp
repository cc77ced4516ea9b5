// The WAV writer: the canonical 44-byte RIFF header, then the samples, all
// little-endian whatever the machine. The file is written next to its final
// name and renamed into place, so a listener never opens half a file.

#include "engine/audio/internal/WavWriter.h"

#include <cstdint>
#include <fstream>
#include <string>
#include <system_error>
#include <vector>

#include "engine/audio/internal/ClipLibrary.h"
#include "engine/core/Log.h"

namespace kv {
namespace {

// Builds the whole WAV image in memory and only then touches the disk, so a clip that fails the
// size or rate check leaves no file behind. The small helpers append to one growing vector, which
// makes the order of their calls the file layout. The free functions below take clips from the
// standard library and pass them to the same writer, which reports failure as false.
void Put32(std::vector<unsigned char>& out, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<unsigned char>(v >> (8 * i)));
}
void Put16(std::vector<unsigned char>& out, std::uint16_t v) {
    out.push_back(static_cast<unsigned char>(v));
    out.push_back(static_cast<unsigned char>(v >> 8));
}
// The array type takes a four-letter literal plus its closing zero, and the zero is not written.
void PutTag(std::vector<unsigned char>& out, const char (&tag)[5]) {
    out.insert(out.end(), tag, tag + 4);
}

}  // namespace

bool WavWriter::Write(const AudioClip& clip, const std::filesystem::path& path) {
    // The RIFF size field holds 36 + dataBytes in 32 bits, hence the limit below.
    const std::uint64_t dataBytes = clip.samples.size() * 2;
    if (clip.sampleRate <= 0 || dataBytes > 0xFFFFFFFFull - 36) {
        Log::Warning("audio: clip \"" + clip.name + "\" cannot be written as WAV");
        return false;
    }
    std::vector<unsigned char> bytes;
    bytes.reserve(44 + dataBytes);
    PutTag(bytes, "RIFF");
    // Counts what follows this field, 44 - 8 = 36 header bytes plus the data: 100 samples give 236
    // in a 244-byte file.
    Put32(bytes, std::uint32_t(36 + dataBytes));
    PutTag(bytes, "WAVE");
    PutTag(bytes, "fmt ");
    Put32(bytes, 16);  // size of the PCM format block
    Put16(bytes, 1);   // PCM
    Put16(bytes, 1);   // mono
    Put32(bytes, std::uint32_t(clip.sampleRate));
    Put32(bytes, std::uint32_t(clip.sampleRate) * 2);  // bytes per second
    Put16(bytes, 2);                                   // bytes per frame
    Put16(bytes, 16);                                  // bits per sample
    PutTag(bytes, "data");
    Put32(bytes, std::uint32_t(dataBytes));
    // The cast keeps the two's complement bits: -2 becomes 0xFFFE, stored as FE FF.
    for (std::int16_t s : clip.samples) Put16(bytes, static_cast<std::uint16_t>(s));

    std::filesystem::path partial = path;
    partial += ".partial";
    {
        std::ofstream file(partial, std::ios::binary | std::ios::trunc);
        file.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
        // Closing flushes first, so a late write error shows in the check below, as does a failed
        // open.
        file.close();
        if (!file) {
            std::error_code ignored;
            std::filesystem::remove(partial, ignored);
            Log::Warning("audio: could not write " + path.string());
            return false;
        }
    }
    std::error_code error;
    std::filesystem::rename(partial, path, error);
    if (error) {
        std::filesystem::remove(partial, error);
        Log::Warning("audio: could not write " + path.string());
        return false;
    }
    return true;
}

bool WriteClipWav(std::string_view name, const std::filesystem::path& path) {
    const AudioClip* clip = ClipLibrary::Standard().Find(name);
    if (!clip) {
        Log::Warning("audio: no clip named \"" + std::string(name) + "\" to write");
        return false;
    }
    return WavWriter::Write(*clip, path);
}

int WriteAllClipWavs(const std::filesystem::path& folder) {
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    int written = 0;
    for (const AudioClip& clip : ClipLibrary::Standard().clips())
        written += WavWriter::Write(clip, folder / (clip.name + ".wav"));
    return written;
}

}  // namespace kv
