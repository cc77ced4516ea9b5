#pragma once
// Whether the 3D view is multisampled, and with how many samples: the
// `--no-antialias` flag first, then `"antialias"` (true or false) in the
// player's config.json, then the machine. Multisampling smooths every edge
// for almost nothing on a graphics chip, but a software rasteriser stores and
// resolves every sample on the CPU: on two cores that is two and a half
// times the frame (the race's p99 from 9 to 22 ms), on fifteen a half more
// (4.7 to 6.9 ms). So on a software driver it is on only where it has the
// cores to spread over, and otherwise off unless the player asks for it.

#include <optional>
#include <string>

namespace kv {

class Antialias {
public:
    struct Choice {
        int samples = 0;  // 0 = off
        std::string reason;
    };
    static constexpr int kSamples = 4;
    // The fewest rasteriser cores a software driver multisamples on by itself.
    static constexpr int kSoftwareCores = 4;

    /// `rasterCores`: the cores a software driver draws with (0 = not known).
    static Choice Choose(bool flagOff, std::optional<bool> configOn, bool softwareRenderer,
                         int rasterCores = 0);
    /// What the driver can give of a choice: at most its own maximum, and
    /// nothing when it offers none (logged by the caller, and the game goes on
    /// without).
    static Choice Fit(const Choice& wanted, int driverMaxSamples);
};

}  // namespace kv
