#pragma once
// The render scale the window starts with: the player's own choice when there
// is one, else one picked from the machine the game runs on.

#include <optional>
#include <string>
#include <string_view>

namespace kv {

class RenderScale {
public:
    /// What the machine looks like to the choice.
    struct Machine {
        int usableCores = 0;            // cores this process may run on; 0 = not known
        bool softwareRenderer = false;  // the GL driver rasterises on the CPU
    };
    struct Choice {
        float scale = 1;
        std::string reason;  // for the log: where the figure came from
    };

    /// The `--render-scale` flag first, then `renderScale` from the player's
    /// config.json, then the machine. Values are kept within 0.5..1.0; a value
    /// that is not a finite number counts as not given.
    static Choice Choose(const Machine& machine, std::optional<float> configValue,
                         std::optional<float> flagValue);
    /// The cores the process may run on (its affinity mask), else the hardware's count; 0 = not
    /// known.
    static int UsableCores();
    /// True for the GL drivers that draw on the CPU, from the renderer's name.
    static bool IsSoftwareRenderer(std::string_view glRenderer);

    static constexpr float kFewCoresScale = 0.75f;
    static constexpr int kFewCores = 2;
};

}  // namespace kv
