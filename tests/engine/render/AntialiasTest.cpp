/*
 * Checks how the multisample count is settled in two steps. Choose weighs a flag, an optional
 * player setting and the machine, and returns a wanted count with a reason; Fit then cuts that
 * count to what the driver offers. Both return the same kind of Choice, so the answer of the first
 * can be handed to the second.
 */
#include <gtest/gtest.h>

#include "engine/render/internal/Antialias.h"

namespace {

using kv::Antialias;

TEST(Antialias, TheFlagThenThePlayersConfigThenTheMachineDecide) {
    struct Case {
        const char* what;
        bool flagOff;
        // Empty means the player said nothing and the machine decides; false is a firm no, so 16
        // cores still give 0.
        std::optional<bool> config;
        bool software;
        // 0 stands for a count that is not known, and a software driver then gets no
        // multisampling, as on two cores.
        int cores;
        int samples;
    };
    const Case cases[] = {
        {"a graphics chip multisamples", false, std::nullopt, false, 2, Antialias::kSamples},
        {"a software driver on two cores does not", false, std::nullopt, true, 2, 0},
        {"nor on cores not known", false, std::nullopt, true, 0, 0},
        {"a software driver on four cores does", false, std::nullopt, true, 4, Antialias::kSamples},
        {"the player turns it on on a software driver", false, true, true, 2, Antialias::kSamples},
        {"the player turns it off", false, false, false, 16, 0},
        {"the player turns it off on many cores", false, false, true, 16, 0},
        {"the flag wins over the config", true, true, false, 16, 0},
        {"the flag alone", true, std::nullopt, true, 16, 0},
    };
    for (const Case& c : cases) {
        const Antialias::Choice choice =
            Antialias::Choose(c.flagOff, c.config, c.software, c.cores);
        EXPECT_EQ(choice.samples, c.samples) << c.what;
        EXPECT_FALSE(choice.reason.empty()) << c.what;
    }
}

TEST(Antialias, ADriverThatOffersNoMultisamplingLeavesItOffAndSaysSo) {
    const Antialias::Choice wanted{Antialias::kSamples, "asked"};
    EXPECT_EQ(Antialias::Fit(wanted, 0).samples, 0);
    EXPECT_NE(Antialias::Fit(wanted, 0).reason.find("no multisampling"), std::string::npos);
    EXPECT_EQ(Antialias::Fit(wanted, 1).samples, 0) << "one sample is no multisampling";
    EXPECT_EQ(Antialias::Fit(wanted, 2).samples, 2) << "what the driver has, when less";
    // The wanted count is a ceiling: a driver that offers more does not raise it.
    EXPECT_EQ(Antialias::Fit(wanted, 16).samples, Antialias::kSamples);
    EXPECT_EQ(Antialias::Fit({0, "off"}, 16).samples, 0) << "off stays off";
}

}  // namespace
