#pragma once
// Reading and writing files that come from outside or that the game creates
// beside the player's own. Reads take regular files only (a FIFO or a device
// would hang start-up or never end) and up to a stated size; files the game
// creates are made fresh, never through a link someone planted in their place.

#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>

namespace kv {

enum class ReadResult { Ok, Missing, Refused };

/// The largest config.json read (the game's own or the player's): a real one is
/// a few hundred bytes.
constexpr std::size_t kMaxConfigBytes = 1u << 20;

/// Reads a whole regular file of at most `maxBytes`. Missing when nothing is
/// there; Refused with a message naming the path for anything that is not a
/// regular file (a FIFO, a device, a folder), a file that is too large, or an
/// unreadable one.
ReadResult ReadRegularFile(const std::filesystem::path& path, std::size_t maxBytes,
                           std::string* out, std::string* error);

/// Creates `path` afresh with `mode` and writes `text` into it: no link is
/// followed and an existing entry is never opened (the call fails instead).
bool WriteNewFile(const std::filesystem::path& path, std::string_view text, unsigned mode,
                  std::string* error);

/// Text from a file made safe for a terminal: control characters other than
/// line breaks and tabs (escape sequences among them) are shown as \xNN.
std::string Printable(std::string_view text);

}  // namespace kv
