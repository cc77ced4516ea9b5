/*
 * Tweens numbers and colours through callbacks, methods and fields found by name, and colour
 * targets. Time is advanced by Frame as for transforms, and the receivers keep what they were
 * given, so both the values and their order can be checked. Where a target is refused, the tests
 * take the log's line count beforehand and expect it to have grown, along with an empty handle.
 */
#include "TweenFixture.h"
#include "engine/core/Log.h"

namespace kvtest {
namespace {

using kv::Color;
using kv::Ease;
using kv::Tween;
using kv::TweenSettings;

TEST_F(TweenTest, AValueCountsUpThroughItsCallbackAndEndsOnTheTarget) {
    kv::GameObject* controller = Make("GamePlayManager");
    std::vector<float> seen;
    int completions = 0;
    Tween::ValueTo(
        0.f, 100.f, [&](float v) { seen.push_back(v); },
        {.duration = 1.0,
         .delay = 0.5,
         .ease = Ease::Linear,
         .onComplete =
             [&] {
                 EXPECT_EQ(seen.back(), 100.f) << "the last value arrives before completion";
                 ++completions;
             }},
        controller);
    Frame(0.25);
    EXPECT_TRUE(seen.empty()) << "nothing while it waits";
    // The first of these six steps ends the delay and delivers 0, the next four deliver 25 to 100,
    // and the sixth comes after the end and must add neither a value nor a second completion.
    Frames(6, 0.25);
    EXPECT_EQ(seen, (std::vector<float>{0.f, 25.f, 50.f, 75.f, 100.f}));
    EXPECT_EQ(completions, 1);
}

TEST_F(TweenTest, AValueReachesARegisteredMethodByName) {
    kv::GameObject* o = Make("Score");
    auto* probe = o->AddComponent<TweenProbe>();
    kv::TweenHandle h =
        Tween::ValueTo(probe, "OnValue", 10.f, 20.f, {.duration = 1.0, .ease = Ease::Linear});
    ASSERT_TRUE(h);
    Frames(2, 0.5);
    // Without a delay the first value comes from the first step, already half way, so the starting
    // 10 is never sent.
    EXPECT_EQ(probe->values, (std::vector<float>{15.f, 20.f}));
}

TEST_F(TweenTest, AValueEndsWithTheComponentThatReceivesIt) {
    kv::GameObject* o = Make("Score");
    auto* probe = o->AddComponent<TweenProbe>();
    kv::TweenHandle h = Tween::ValueTo(probe, "OnValue", 0.f, 1.f, {.duration = 1.0});
    // Only the component goes; its object stays. The next step has to notice this before it calls
    // the method.
    world.Destroy(probe);
    Frame(0.5);
    EXPECT_FALSE(h.IsRunning());
}

TEST_F(TweenTest, AFieldTweensFromItsOwnValue) {
    kv::GameObject* o = Make("Gauge");
    auto* probe = o->AddComponent<TweenProbe>();
    probe->level = 2.f;
    probe->precise = 1.0;
    Tween::FieldTo(probe, "level", 4.f, {.duration = 1.0, .ease = Ease::Linear});
    // This field is a double while the target is given as a float. Both tweens take their start
    // from the field: 2 to 4 passes 3, and 1 to 0 passes 0.5.
    Tween::FieldTo(probe, "precise", 0.f, {.duration = 1.0, .ease = Ease::Linear});
    Frame(0.5);
    EXPECT_FLOAT_EQ(probe->level, 3.f);
    EXPECT_DOUBLE_EQ(probe->precise, 0.5);
}

// One name that must be refused: asField chooses between a field tween and a value tween, and what
// labels the case in a failure.
struct BadTarget {
    const char* what;
    const char* member;
    bool asField;
};

TEST_F(TweenTest, ValueTargetsThatCannotTakeANumberAreRefused) {
    const BadTarget cases[] = {
        {"a field that is not a number", "label", true},
        {"a field that does not exist", "nothing", true},
        {"a method without an argument", "OnDone", false},
        {"a method that does not exist", "Missing", false},
    };
    kv::GameObject* o = Make("Probe");
    auto* probe = o->AddComponent<TweenProbe>();
    for (const BadTarget& c : cases) {
        SCOPED_TRACE(c.what);
        const std::size_t mark = kv::Log::TotalLines();
        kv::TweenHandle h = c.asField ? Tween::FieldTo(probe, c.member, 1.f)
                                      : Tween::ValueTo(probe, c.member, 0.f, 1.f);
        EXPECT_FALSE(h);
        EXPECT_GT(kv::Log::TotalLines(), mark) << "with a line that says why";
    }
    // A refusal must leave nothing behind in the system either, not just hand back an empty
    // handle.
    EXPECT_EQ(tweens.Count(), 0u);
}

TEST_F(TweenTest, AMethodThatRefusesTheNumberStopsItsTween) {
    kv::GameObject* o = Make("Probe");
    auto* probe = o->AddComponent<TweenProbe>();
    // OnLabel takes a string: found with one argument, refused when called.
    kv::TweenHandle h = Tween::ValueTo(probe, "OnLabel", 0.f, 1.f, {.duration = 1.0});
    // Starting succeeds because the mismatch in type shows only when the method is first called,
    // inside the step below.
    ASSERT_TRUE(h);
    const std::size_t mark = kv::Log::TotalLines();
    Frame(0.5);
    EXPECT_FALSE(h.IsRunning());
    EXPECT_GT(kv::Log::TotalLines(), mark);
}

TEST_F(TweenTest, ColourActsOnTheObjectsColourTarget) {
    kv::GameObject* marker = Make("StationPoint");
    auto* tint = marker->AddComponent<TintedProbe>();
    tint->color = Color(1, 0, 0, 1);
    Tween::ColorTo(marker, Color(0, 0, 1, 0),
                   {.duration = 1.0, .ease = Ease::Linear, .loop = kv::LoopKind::PingPong});
    Frame(0.5);
    EXPECT_EQ(tint->color, Color(0.5f, 0, 0.5f, 0.5f));
    // At 1.5 seconds the second pass is half done, so the mix is the same as at 0.5 seconds on the
    // way out.
    Frame(1.0);
    EXPECT_EQ(tint->color, Color(0.5f, 0, 0.5f, 0.5f)) << "on the way back";
    // The return pass still has half a second to run, so an empty system after the next step can
    // only come from losing the component.
    world.Destroy(tint);
    Frame(0.1);
    EXPECT_EQ(tweens.Count(), 0u) << "its colour went with the component";
}

TEST_F(TweenTest, ColourThroughAGetterAndASetter) {
    kv::GameObject* text = Make("Label");
    Color c(1, 1, 1, 1);
    // The getter supplies the starting colour and the setter takes each new one. Both hold c by
    // reference, so c has to outlive the steps.
    Tween::ColorTo(text, {[&] { return c; }, [&](const Color& v) { c = v; }}, Color(1, 1, 1, 0),
                   {.duration = 1.0, .ease = Ease::Linear});
    Frame(0.25);
    EXPECT_FLOAT_EQ(c.a, 0.75f);
}

TEST_F(TweenTest, ASetterThatStartsTweensDoesNotUpsetTheStep) {
    // Game code inside the step: the setter starts other tweens, which grows
    // the storage the step is walking.
    kv::GameObject* text = Make("Label");
    std::vector<kv::GameObject*> extras;
    for (int i = 0; i < 200; ++i) extras.push_back(Make("Extra"));
    Color c(0, 0, 0, 1);
    bool once = false;
    Tween::ColorTo(text,
                   {[&] { return c; },
                    [&](const Color& v) {
                        c = v;
                        // The setter runs on every step; without this guard the second frame would
                        // start another 200 tweens.
                        if (once) return;
                        once = true;
                        for (kv::GameObject* e : extras) Tween::MoveBy(e, kv::Vec3(1, 0, 0));
                    }},
                   Color(1, 1, 1, 1), {.duration = 1.0, .ease = Ease::Linear});
    // Started after the colour tween, so the step still has this one to handle once the setter has
    // made the storage grow.
    Tween::MoveBy(Make("After"), kv::Vec3(1, 0, 0), {.duration = 1.0, .ease = Ease::Linear});
    Frame(0.5);
    Frame(0.5);
    EXPECT_EQ(c, Color(1, 1, 1, 1));
    // The colour tween and the one on "After" have both run their full second and are gone. If the
    // step had lost its place, the total would not be the 200 started from the setter.
    EXPECT_EQ(tweens.Count(), 200u);
}

TEST_F(TweenTest, NothingToColourNoTween) {
    const std::size_t mark = kv::Log::TotalLines();
    EXPECT_FALSE(Tween::ColorTo(Make("Plain"), Color(1)));
    EXPECT_GT(kv::Log::TotalLines(), mark);
}

}  // namespace
}  // namespace kvtest
