// Fuzz entry for the profile's "FreeCashAddedTime" timestamp: any text either
// reads as a moment that writes back and reads again as the same moment, or is
// refused without touching the result.

#include <string>
#include <string_view>

#include "fuzz/targets/FuzzTargets.h"
#include "game/core/ProfileTime.h"

namespace kvfuzz {

int FuzzProfileTime(const std::uint8_t* data, std::size_t size) {
    FuzzQuietLog();
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    constexpr std::int64_t kUntouched = 0x5eed;
    std::int64_t t = kUntouched;
    if (!kovalane::ParseUtcTimestamp(text, &t)) {
        KVFUZZ_CHECK(t == kUntouched);
        return 0;
    }
    const std::string written = kovalane::FormatUtcTimestamp(t);
    KVFUZZ_CHECK(written.size() == 20);
    std::int64_t back = 0;
    KVFUZZ_CHECK(kovalane::ParseUtcTimestamp(written, &back));
    KVFUZZ_CHECK(back == t);
    return 0;
}

}  // namespace kvfuzz
