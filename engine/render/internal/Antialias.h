#pragma once
// Whether the 3D view is multisampled, and with how many samples: the
// `--no-antialias` flag first, then `"antialias"` (true or false) in the
// player's config.json, then the machine. Multisampling smooths every edge
// for almost nothing on a graphics chip, but a software rasteriser stores and
// resolves every sample on the CPU (about three times the frame on two
// cores), so there it is off unless the player asks for it.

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

    static Choice Choose(bool flagOff, std::optional<bool> configOn, bool softwareRenderer);
    /// What the driver can give of a choice: at most its own maximum, and
    /// nothing when it offers none (logged by the caller, and the game goes on
    /// without).
    static Choice Fit(const Choice& wanted, int driverMaxSamples);
};

}  // namespace kv
