#pragma once
// Entry points of the fuzz targets: each takes raw bytes and drives one of the
// readers of outside input. The libFuzzer programs (scripts/fuzz) and the
// regression test over fuzz/regressions and fuzz/corpus call the same code, so
// a crash the fuzzer found stays fixed in the normal builds.

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

namespace kvfuzz {

using FuzzEntry = int (*)(const std::uint8_t* data, std::size_t size);

/// A scene document and a prefab document through the loader and the validator.
int FuzzContent(const std::uint8_t* data, std::size_t size);
/// A scenario file through the reader and its checks (no frames are run).
int FuzzScenario(const std::uint8_t* data, std::size_t size);
/// The profile's "TRAINS" string read back by the profile owner.
int FuzzTrains(const std::uint8_t* data, std::size_t size);
/// The profile's "ACHIVE_ID" string read back by the achievement slots.
int FuzzAchiveId(const std::uint8_t* data, std::size_t size);
/// The profile's "FreeCashAddedTime" timestamp.
int FuzzProfileTime(const std::uint8_t* data, std::size_t size);
/// The player's config.json: key bindings, services, render scale.
int FuzzUserConfig(const std::uint8_t* data, std::size_t size);

struct FuzzTarget {
    std::string_view name;  // the folder under fuzz/corpus and fuzz/regressions
    FuzzEntry entry;
};
const std::vector<FuzzTarget>& AllFuzzTargets();

/// Aborts with the message when an entry finds its own invariant broken, so the
/// fuzzer reports it as a crash and the regression test as a failure.
[[noreturn]] void FuzzCheckFailed(std::string_view what);
#define KVFUZZ_CHECK(cond)                             \
    do {                                               \
        if (!(cond)) ::kvfuzz::FuzzCheckFailed(#cond); \
    } while (0)

/// Keeps the log quiet and its history short: called by every entry.
void FuzzQuietLog();

}  // namespace kvfuzz
