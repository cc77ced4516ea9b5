// Fuzz entry for the scenario file reader: the bytes are read and checked as a
// scenario file against a tiny content folder, without starting an engine, so
// no mutated "frames" or "timeout" can make a run hang.

#include <string_view>

#include "engine/app/ScenarioRunner.h"
#include "fuzz/targets/FuzzTargets.h"

namespace kvfuzz {

int FuzzScenario(const std::uint8_t* data, std::size_t size) {
    FuzzQuietLog();
    kv::ScenarioOptions options;
    options.contentDir = KV_SOURCE_DIR "/tests/support/fixtures/empty-content";
    options.checkOnly = true;
    const kv::ScenarioResult r = kv::RunScenarioText(
        std::string_view(reinterpret_cast<const char*>(data), size), "fuzz.json", options);
    // A refusal always says why.
    KVFUZZ_CHECK(r.outcome == kv::ScenarioResult::Outcome::Passed || !r.message.empty());
    return 0;
}

}  // namespace kvfuzz
