#include <gtest/gtest.h>

#include "engine/render/internal/Antialias.h"

namespace {

using kv::Antialias;

TEST(Antialias, TheFlagThenThePlayersConfigThenTheMachineDecide) {
    struct Case {
        const char* what;
        bool flagOff;
        std::optional<bool> config;
        bool software;
        int samples;
    };
    const Case cases[] = {
        {"a graphics chip multisamples", false, std::nullopt, false, Antialias::kSamples},
        {"a software driver does not", false, std::nullopt, true, 0},
        {"the player turns it on on a software driver", false, true, true, Antialias::kSamples},
        {"the player turns it off", false, false, false, 0},
        {"the flag wins over the config", true, true, false, 0},
        {"the flag alone", true, std::nullopt, false, 0},
    };
    for (const Case& c : cases) {
        const Antialias::Choice choice = Antialias::Choose(c.flagOff, c.config, c.software);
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
    EXPECT_EQ(Antialias::Fit(wanted, 16).samples, Antialias::kSamples);
    EXPECT_EQ(Antialias::Fit({0, "off"}, 16).samples, 0) << "off stays off";
}

}  // namespace
