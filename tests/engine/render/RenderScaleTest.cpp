/*
 * Checks how the render scale is chosen and how the facts about the machine are found. Choose asks
 * the flag first, then the config, then the machine, and returns the scale with a reason fit for
 * the log. A given figure is held to 0.5 to 1.0, while one that is not finite is passed over as if
 * it were not given.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <optional>

#include "engine/render/internal/RenderScale.h"

namespace {

using kv::RenderScale;

TEST(RenderScale, ThePlayersFigureWinsThenTheMachinePicks) {
    const auto none = std::nullopt;
    struct Case {
        const char* what;
        // One or two cores lower the scale to 0.75 and three or more keep 1. 0 means not known and
        // keeps 1, as does a software driver on two cores.
        int cores;
        bool software;
        std::optional<float> config, flag;
        float scale;
        const char* reasonHas;
    };
    const Case cases[] = {
        {"two cores, nothing said", 2, false, none, none, 0.75f, "2 usable cores"},
        {"one core", 1, false, none, none, 0.75f, "1 usable cores"},
        {"three cores", 3, false, none, none, 1.f, "3 usable cores"},
        {"many cores", 16, false, none, none, 1.f, "16"},
        {"cores not known", 0, false, none, none, 1.f, "unknown"},
        {"two cores, software GL", 2, true, none, none, 1.f, "software GL"},
        {"config beats the machine", 2, false, 0.9f, none, 0.9f, "config.json"},
        {"config may ask for less than the machine would", 8, false, 0.6f, none, 0.6f,
         "config.json"},
        {"flag beats config", 2, false, 0.9f, 0.5f, 0.5f, "--render-scale"},
        {"flag beats the machine", 16, true, none, 0.8f, 0.8f, "--render-scale"},
        // Held to the range, and the logged reason says so.
        {"config above the range", 2, false, 7.f, none, 1.f,
         "renderScale 7.00 in config.json is outside 0.5 to 1.0, so 1.00"},
        {"config below the range", 16, false, 0.1f, none, 0.5f, "is outside 0.5 to 1.0, so 0.50"},
        {"config not a number counts as not given", 2, false, std::nanf(""), none, 0.75f,
         "usable cores"},
        {"config infinite counts as not given", 16, false, INFINITY, none, 1.f, "usable cores"},
    };
    for (const Case& c : cases) {
        const RenderScale::Choice choice =
            RenderScale::Choose({c.cores, c.software}, c.config, c.flag);
        EXPECT_FLOAT_EQ(choice.scale, c.scale) << c.what;
        // The reason shows which source won where the number can't: an infinite config on 16 cores
        // gives 1, just as holding it to the range would, but the reason names the cores.
        EXPECT_NE(choice.reason.find(c.reasonHas), std::string::npos)
            << c.what << ": " << choice.reason;
    }
}

TEST(RenderScale, KnowsTheCoresItMayUseAndTheSoftwareDrivers) {
    const int cores = RenderScale::UsableCores();
    // The true count depends on the machine that runs the test, so only sane bounds can be asked
    // for.
    EXPECT_GE(cores, 1);
    EXPECT_LE(cores, 4096);
    // The word LLVM is not enough to tell a software driver, since the radeonsi row has it too.
    // Letter case does not matter, as SWRAST shows.
    const std::pair<const char*, bool> names[] = {
        {"llvmpipe (LLVM 15.0.6, 256 bits), 4.5 (Core Profile) Mesa 22.3.6", true},
        {"softpipe, 3.3 (Core Profile) Mesa 22.3.6", true},
        {"Mesa X11 SWRAST", true},
        {"Mali-G52 MC2, OpenGL ES 3.2", false},
        {"AMD Radeon RX 6600 (radeonsi, navi23, LLVM 15.0.6), 4.6 (Core Profile) Mesa 22.3.6",
         false},
        {"", false},
    };
    for (const auto& [name, software] : names)
        EXPECT_EQ(RenderScale::IsSoftwareRenderer(name), software) << name;
}

}  // namespace
