/*
 * Builds the summary line from the frame count, game time and active scene, then appends the
 * registered fields in the order they were added, asking each for its value only at that moment.
 */
#include "engine/app/internal/HeadlessSummary.h"

#include <cstdio>
#include <utility>
#include <vector>

#include "engine/app/Engine.h"
#include "engine/scene/SceneManager.h"
#include "engine/time/Time.h"

namespace kv {
namespace {
// A function-local static is built on first use, so fields can be added even during static
// initialisation.
std::vector<std::pair<std::string, std::function<std::string()>>>& Fields() {
    static std::vector<std::pair<std::string, std::function<std::string()>>> fields;
    return fields;
}
}  // namespace

void AddHeadlessSummaryField(std::string name, std::function<std::string()> value) {
    Fields().emplace_back(std::move(name), std::move(value));
}

std::string HeadlessSummaryLine(Engine& engine, long long frames) {
    char time[32];
    std::snprintf(time, sizeof time, "%.3f", Time::time());
    std::string line = "summary: frames=" + std::to_string(frames) + " time=" + time +
                       " scene=" + engine.scenes().ActiveName();
    for (const auto& [name, value] : Fields()) {
        std::string v = value();
        if (!v.empty()) line += " " + name + "=" + v;
    }
    return line;
}

}  // namespace kv
