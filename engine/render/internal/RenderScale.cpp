// The render scale picked by itself.
//
// What it is for: a phone with two cores and a slow GPU runs smoothly when the
// 3D view is drawn at three quarters of the window and stretched, with the
// interface kept sharp on top; a bigger machine draws it at full size.
// The one decision to know: a driver that rasterises on the CPU keeps the full
// size whatever the cores. There a frame costs by the pixels it touches, and
// stretching the smaller picture over the window touches every window pixel
// once more: measured on two cores, the 3D part got 3 ms cheaper at 0.75 and
// the stretch cost 5 ms. The player's own figure always wins.
// It never reads the GL state itself: the window runner passes the renderer's
// name, so the choice is a plain function the tests can table.

#include "engine/render/internal/RenderScale.h"

#ifdef __linux__
#include <sched.h>
#endif

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <thread>

namespace kv {

namespace {

std::optional<float> Usable(std::optional<float> v) {
    if (!v || !std::isfinite(*v)) return std::nullopt;
    return std::clamp(*v, 0.5f, 1.f);
}

std::string Figure(float v) {
    char text[16];
    std::snprintf(text, sizeof text, "%.2f", double(v));
    return text;
}

}  // namespace

RenderScale::Choice RenderScale::Choose(const Machine& machine, std::optional<float> configValue,
                                        std::optional<float> flagValue) {
    if (const auto flag = Usable(flagValue)) return {*flag, "--render-scale " + Figure(*flag)};
    if (const auto config = Usable(configValue)) {
        if (*config != *configValue)  // said where the choice is logged
            return {*config, "renderScale " + Figure(*configValue) +
                                 " in config.json is outside 0.5 to 1.0, so " + Figure(*config)};
        return {*config, "renderScale " + Figure(*config) + " in config.json"};
    }
    const std::string cores =
        machine.usableCores > 0 ? std::to_string(machine.usableCores) : "an unknown number of";
    if (machine.softwareRenderer)
        return {1.f, "picked for software GL on " + cores +
                         " cores: a smaller view stretched costs more than it saves"};
    if (machine.usableCores > 0 && machine.usableCores <= kFewCores)
        return {kFewCoresScale, "picked for " + cores + " usable cores"};
    return {1.f, "picked for " + cores + " usable cores"};
}

int RenderScale::UsableCores() {
#ifdef __linux__
    // The cores this process may run on, which a container or taskset narrows.
    cpu_set_t set;
    CPU_ZERO(&set);
    if (sched_getaffinity(0, sizeof set, &set) == 0) {
        const int n = CPU_COUNT(&set);
        if (n > 0) return n;
    }
#endif
    return static_cast<int>(std::thread::hardware_concurrency());
}

bool RenderScale::IsSoftwareRenderer(std::string_view glRenderer) {
    std::string name(glRenderer);
    std::transform(name.begin(), name.end(), name.begin(),
                   [](unsigned char c) { return char(std::tolower(c)); });
    for (const char* soft : {"llvmpipe", "softpipe", "swrast", "software"})
        if (name.find(soft) != std::string::npos) return true;
    return false;
}

}  // namespace kv
