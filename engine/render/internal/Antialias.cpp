/*
 * Settles how many samples the 3D view gets, with a readable reason, in two steps without side
 * effects: Choose picks what is wanted and Fit cuts that to the driver's limit.
 */
#include "engine/render/internal/Antialias.h"

#include <algorithm>
#include <string>

namespace kv {

Antialias::Choice Antialias::Choose(bool flagOff, std::optional<bool> configOn,
                                    bool softwareRenderer, int rasterCores) {
    if (flagOff) return {0, "--no-antialias"};
    if (configOn) {
        if (*configOn) return {kSamples, "antialias in config.json"};
        return {0, "antialias off in config.json"};
    }
    // An unknown core count arrives as 0 and so counts as few: 4 cores turn multisampling on, 3 or
    // 0 leave it off.
    if (softwareRenderer && rasterCores >= kSoftwareCores)
        return {kSamples, "a software GL driver on " + std::to_string(rasterCores) +
                              " cores multisamples within the frame"};
    if (softwareRenderer)
        return {0,
                "a software GL driver on few cores pays for every sample on the CPU "
                "(\"antialias\": true "
                "in config.json turns it on)"};
    return {kSamples, "a graphics chip multisamples for almost nothing"};
}

Antialias::Choice Antialias::Fit(const Choice& wanted, int driverMaxSamples) {
    if (wanted.samples <= 0) return wanted;
    if (driverMaxSamples < 2)
        return {0, "the driver offers no multisampling: edges stay as they are"};
    // Wanting 4 on a driver whose maximum is 2 gives 2 and keeps the reason.
    const int samples = std::min(wanted.samples, driverMaxSamples);
    return {samples, wanted.reason};
}

}  // namespace kv
