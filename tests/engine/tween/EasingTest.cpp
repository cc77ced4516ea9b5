#include <gtest/gtest.h>

#include "engine/scene/Reflection.h"
#include "engine/tween/Easing.h"

namespace {

using kv::Ease;

struct Sample {
    Ease ease;
    float t;
    float expected;
};

// Values worked out from each curve's formula, by hand, not by this code.
const Sample kSamples[] = {
    {Ease::Linear, 0.f, 0.f},
    {Ease::Linear, 0.3f, 0.3f},
    {Ease::Linear, 1.f, 1.f},
    // 1 - 2^(-10 t), landing on exactly 1.
    {Ease::EaseOutExpo, 0.f, 0.f},
    {Ease::EaseOutExpo, 0.1f, 0.5f},
    {Ease::EaseOutExpo, 0.25f, 0.8232233f},
    {Ease::EaseOutExpo, 0.5f, 0.96875f},
    {Ease::EaseOutExpo, 1.f, 1.f},
    // (1 - cos(pi t)) / 2
    {Ease::EaseInOutSine, 0.25f, 0.1464466f},
    {Ease::EaseInOutSine, 0.5f, 0.5f},
    {Ease::EaseInOutSine, 0.75f, 0.8535534f},
    {Ease::EaseInOutSine, 1.f, 1.f},
    // (t-1)^2 ((s+1)(t-1) + s) + 1 with s = 1.70158: past 1 before the end.
    {Ease::EaseOutBack, 0.f, 0.f},
    {Ease::EaseOutBack, 0.25f, 0.8174097f},
    {Ease::EaseOutBack, 0.5f, 1.0876975f},
    {Ease::EaseOutBack, 0.75f, 1.0641366f},
    {Ease::EaseOutBack, 1.f, 1.f},
    // (sin(pi t (0.2 + 2.5 t^3)) (1-t)^2.2 + t) (1 + 1.2 (1-t)): bounces past 1.
    {Ease::Spring, 0.f, 0.f},
    {Ease::Spring, 0.25f, 0.6633367f},
    {Ease::Spring, 0.5f, 1.0510158f},
    {Ease::Spring, 0.75f, 0.9863451f},
    {Ease::Spring, 0.9f, 1.0042181f},
    {Ease::Spring, 1.f, 1.f},
    // 2^(-10 t) sin(2 pi t / 0.3): a dying wobble around the start.
    {Ease::Punch, 0.f, 0.f},
    {Ease::Punch, 0.075f, 0.5946036f},
    {Ease::Punch, 0.15f, 0.f},
    {Ease::Punch, 0.225f, -0.2102241f},
    {Ease::Punch, 0.5f, -0.0270633f},
    {Ease::Punch, 1.f, 0.f},
};

TEST(Easing, CurvesMatchTheirFormulas) {
    for (const Sample& s : kSamples) {
        SCOPED_TRACE(std::string(kv::EaseName(s.ease)) + " at " + std::to_string(s.t));
        EXPECT_NEAR(kv::EaseValue(s.ease, s.t), s.expected, 2e-6f);
    }
}

TEST(Easing, ScenesNameEasingsAndLoopsByWord) {
    const auto& easeCodec = kv::CodecOf<Ease>();
    Ease e = Ease::Linear;
    std::string error;
    ASSERT_TRUE(easeCodec.fromValue(&e, kv::Value("EaseOutBack"), nullptr, &error)) << error;
    EXPECT_EQ(e, Ease::EaseOutBack);
    EXPECT_EQ(easeCodec.toValue(&e).AsString(), "EaseOutBack");
    EXPECT_FALSE(easeCodec.fromValue(&e, kv::Value("Bouncy"), nullptr, &error));
    EXPECT_NE(error.find("EaseInOutSine"), std::string::npos) << "the error lists the choices";

    kv::LoopKind loop = kv::LoopKind::None;
    ASSERT_TRUE(
        kv::CodecOf<kv::LoopKind>().fromValue(&loop, kv::Value("PingPong"), nullptr, &error));
    EXPECT_EQ(loop, kv::LoopKind::PingPong);
}

}  // namespace
