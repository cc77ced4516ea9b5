/*
 * Checks how tweens come to an end: by running out, by being stopped, or because the object they
 * move or the one they call is gone. Each test makes objects through the fixture, starts tweens on
 * them and steps time with Frame, then reads positions, handles and counters. Frame lengths are
 * chosen against the durations so that an end falls in a known step, which makes the order of
 * steps and checks matter. Tests about log output take a line mark first and judge what came after
 * it.
 */
#include "TweenFixture.h"
#include "engine/core/Log.h"
#include "engine/scene/Transform.h"
#include "support/LogSearch.h"

namespace kvtest {
namespace {

using kv::Ease;
using kv::Tween;
using kv::TweenSettings;
using kv::Vec3;

using kv::testing::LogHasSince;

TEST_F(TweenTest, CompletionByMethodNameRunsOnceAfterTheStep) {
    kv::GameObject* walker = Make("Passenger");
    kv::GameObject* other = Make("Other");
    auto* probe = walker->AddComponent<TweenProbe>();
    // The call comes after every value of the step is written: the second
    // tween, made later, has already landed when the first one's call runs.
    float otherXSeenByCall = -1.f;
    probe->onDone = [&] { otherXSeenByCall = other->transform().position().x; };
    TweenSettings s{.duration = 1.0, .ease = Ease::Linear};
    s.CallOnComplete(probe, "OnDone");
    Tween::MoveTo(walker, Vec3(1, 0, 0), s);
    Tween::MoveTo(other, Vec3(7, 0, 0), {.duration = 1.0, .ease = Ease::Linear});
    // Two frames of 0.5 add up to the duration of 1.0, so the first must leave the call unmade and
    // the second must make it.
    Frame(0.5);
    EXPECT_EQ(probe->completed, 0);
    Frame(0.5);
    EXPECT_EQ(probe->completed, 1);
    EXPECT_EQ(otherXSeenByCall, 7.f);
    // Another 2.5 seconds after the end: a finished tween that was still being stepped would raise
    // the count above 1.
    Frames(5, 0.5);
    EXPECT_EQ(probe->completed, 1);
}

TEST_F(TweenTest, ACompletionThatCannotWorkIsReportedWhenTheTweenIsMade) {
    kv::GameObject* o = Make("Walker");
    auto* probe = o->AddComponent<TweenProbe>();
    // The mark comes before the settings are filled in, and no frame is stepped in this test, so
    // the report has to come from setting up the tween and not from its completion.
    const std::size_t mark = kv::Log::TotalLines();
    TweenSettings s{.duration = 1.0, .name = "walk"};
    s.CallOnComplete(probe, "Completfun");
    EXPECT_TRUE(Tween::MoveTo(o, Vec3(1, 0, 0), s)) << "the move itself still runs";
    EXPECT_TRUE(LogHasSince(mark, "no method 'Completfun'"));
    EXPECT_TRUE(LogHasSince(mark, "'walk'"));
}

TEST_F(TweenTest, ADestroyedObjectEndsItsTweensSilently) {
    kv::GameObject* car = Make("Car");
    kv::GameObject* watcher = Make("Watcher");
    auto* probe = watcher->AddComponent<TweenProbe>();
    TweenSettings s{.duration = 1.0};
    // The tween gets both kinds of completion, a method by name and a function, because neither
    // may run once the moved object is gone. The probe sits on another object that stays alive, so
    // a missing call can't be put down to a missing target.
    s.CallOnComplete(probe, "OnDone");
    bool functionCalled = false;
    s.onComplete = [&] { functionCalled = true; };
    kv::TweenHandle h = Tween::MoveTo(car, Vec3(5, 0, 0), s);
    Frame(0.5);
    world.Destroy(car);
    // Taken after Destroy, so that the silence asked for below covers the steps in which the tween
    // ends.
    const std::size_t mark = kv::Log::TotalLines();
    Frame(0.5);  // destroyed during the frame, gone at its end
    Frames(3, 0.5);
    EXPECT_FALSE(h.IsRunning());
    EXPECT_EQ(probe->completed, 0);
    EXPECT_FALSE(functionCalled);
    EXPECT_EQ(kv::Log::TotalLines(), mark) << "silently";
    // The count for the whole system shows that the tween was removed, not just left idle behind a
    // handle that says it has stopped.
    EXPECT_EQ(tweens.Count(), 0u);
}

TEST_F(TweenTest, AGoneCompletionTargetIsSkippedSafely) {
    kv::GameObject* o = Make("Door");
    kv::GameObject* holder = Make("Controller");
    auto* probe = holder->AddComponent<TweenProbe>();
    TweenSettings s{.duration = 0.5};
    s.CallOnComplete(probe, "OnDone");
    kv::TweenHandle h = Tween::MoveTo(o, Vec3(1, 0, 0), s);
    // Here the moved object lives on and the called one goes. The first frame ends at 0.25, before
    // the duration of 0.5, so the holder is gone by the time the second frame completes the tween.
    // The probe belongs to the holder, so the checks below read the handle and the door instead.
    world.Destroy(holder);
    Frame(0.25);
    // Time reaches 0.75, past the duration of 0.5, and the position must still land on exactly 1.
    Frame(0.5);
    EXPECT_FALSE(h.IsRunning());
    EXPECT_EQ(o->transform().position().x, 1.f);
}

TEST_F(TweenTest, AnInactiveObjectsTweensWaitForIt) {
    kv::GameObject* o = Make("Panel");
    Tween::MoveTo(o, Vec3(1, 0, 0), {.duration = 1.0, .ease = Ease::Linear});
    Frame(0.25);
    o->SetActive(false);
    // If this half second counted, x would be 0.75 here and 1 after the last frame. Time stands
    // still for the tween instead: 0.25 before the pause plus 0.25 after it gives 0.5.
    Frame(0.5);
    EXPECT_NEAR(o->transform().position().x, 0.25f, 1e-5f);
    EXPECT_EQ(Tween::Count(o), 1);
    o->SetActive(true);
    Frame(0.25);
    EXPECT_NEAR(o->transform().position().x, 0.5f, 1e-5f);
}

TEST_F(TweenTest, StopByNameStopsOnlyThatNameOnThatObject) {
    kv::GameObject* a = Make("Icon");
    kv::GameObject* b = Make("Other icon");
    int completions = 0;
    // The three tweens share this counter, so the total at the end tells how many completed
    // without saying which; the handles cover that.
    auto count = [&] { ++completions; };
    kv::TweenHandle pulse = Tween::ScaleTo(
        a, Vec3(2, 2, 2),
        {.duration = 1.0, .ease = Ease::Linear, .name = "BtnEffect", .onComplete = count});
    kv::TweenHandle slide = Tween::MoveTo(
        a, Vec3(4, 0, 0),
        {.duration = 1.0, .ease = Ease::Linear, .name = "Slide", .onComplete = count});
    kv::TweenHandle elsewhere = Tween::ScaleTo(
        b, Vec3(2, 2, 2), {.duration = 1.0, .name = "BtnEffect", .onComplete = count});
    Frame(0.5);
    EXPECT_EQ(Tween::StopByName(a, "BtnEffect"), 1);
    EXPECT_FALSE(pulse.IsRunning());
    EXPECT_TRUE(slide.IsRunning());
    EXPECT_TRUE(elsewhere.IsRunning());
    EXPECT_EQ(Tween::Count(a), 1);
    // Brings slide and elsewhere to their full second, which accounts for the two completions. The
    // pulse was stopped halfway from scale 1 to 2, so it stays at 1.5.
    Frame(0.5);
    EXPECT_TRUE(Near(a->transform().localScale, Vec3(1.5f, 1.5f, 1.5f)))
        << "a stopped tween leaves the value where it was";
    EXPECT_EQ(completions, 2) << "the stopped one never completes";
}

TEST_F(TweenTest, StopAllOnAnObjectSaysHowManyThereWere) {
    kv::GameObject* hand = Make("Hand");
    EXPECT_EQ(Tween::StopAll(hand), 0);
    Tween::ScaleTo(hand, Vec3(0.8f), {.duration = 0.25, .delay = 0.25});
    Tween::MoveBy(hand, Vec3(1, 0, 0));
    // This tween has no object, so neither Count(hand) nor StopAll(hand) may include it. It is the
    // one left in the system-wide count at the end.
    kv::TweenHandle free = Tween::ValueTo(0.f, 1.f, [](float) {});
    EXPECT_EQ(Tween::Count(hand), 2) << "one still waiting out its delay counts";
    EXPECT_EQ(Tween::StopAll(hand), 2);
    EXPECT_EQ(Tween::Count(hand), 0);
    EXPECT_TRUE(free.IsRunning());
    Frame(0.1);
    EXPECT_EQ(tweens.Count(), 1u);
}

TEST_F(TweenTest, AStaleHandleNeverMatchesANewerTween) {
    kv::GameObject* o = Make("Thing");
    kv::TweenHandle old = Tween::MoveBy(o, Vec3(1, 0, 0), {.duration = 0.1});
    // Longer than the duration of 0.1, so the first tween is over and its slot is free before the
    // second is made.
    Frame(0.2);
    kv::TweenHandle fresh = Tween::MoveBy(o, Vec3(1, 0, 0), {.duration = 1.0});
    // The index alone can't tell the two apart, so the checks below depend on the rest of the id.
    // Without a shared slot they would prove nothing.
    EXPECT_EQ(old.id().index, fresh.id().index) << "the slot is reused";
    EXPECT_FALSE(old.IsRunning());
    EXPECT_FALSE(old.Stop());
    EXPECT_TRUE(fresh.IsRunning());
}

TEST_F(TweenTest, CallbacksMayStartAndStopTweensWhileTheyRun) {
    // A completion that starts a crowd of tweens (growing the system's storage
    // under the call) and stops another one due to complete in the same step.
    kv::GameObject* o = Make("Chain");
    std::vector<kv::GameObject*> crowd;
    for (int i = 0; i < 300; ++i) crowd.push_back(Make("Extra"));
    // Declared ahead of the first tween because its completion captures the handle by reference.
    // The handle is filled in further down, before the Frame call that runs the completion.
    kv::TweenHandle victim;
    int victimCompleted = 0;
    int started = 0;
    Tween::MoveTo(o, Vec3(1, 0, 0),
                  {.duration = 0.5, .name = "first", .onComplete = [&] {
                       for (kv::GameObject* c : crowd)
                           Tween::MoveBy(c, Vec3(1, 0, 0), {.duration = 1.0});
                       victim.Stop();
                       // Counted inside the call: a tween started there must be visible at once,
                       // even though it doesn't move until the next step.
                       started = Tween::Count(crowd.front());
                       Tween::MoveTo(o, Vec3(2, 0, 0),
                                     {.duration = 0.5, .ease = Ease::Linear, .name = "first"});
                   }});
    victim = Tween::MoveTo(Make("Victim"), Vec3(1, 0, 0),
                           {.duration = 0.5, .onComplete = [&] { ++victimCompleted; }});
    Frame(0.5);
    EXPECT_EQ(started, 1);
    EXPECT_EQ(victimCompleted, 0);
    EXPECT_EQ(o->transform().position().x, 1.f) << "the new tween waits for the next step";
    EXPECT_EQ(Tween::Count(o), 1);
    Frame(0.25);
    // The replacement runs from 1 to 2 in 0.5 seconds, so 0.25 seconds takes it halfway, to 1.5.
    EXPECT_NEAR(o->transform().position().x, 1.5f, 1e-5f);
    // The 300 tweens on the crowd, which last a full second, plus the replacement on the chain
    // object. The victim and the first tween no longer count.
    EXPECT_EQ(tweens.Count(), 301u);
}

TEST_F(TweenTest, NoObjectNoTween) {
    const std::size_t mark = kv::Log::TotalLines();
    EXPECT_FALSE(Tween::MoveTo(nullptr, Vec3(1, 0, 0)));
    // A real object with no points to visit is refused as well, and the count below shows that
    // neither attempt leaves a tween behind.
    EXPECT_FALSE(Tween::MovePath(Make("Empty path"), {}));
    EXPECT_TRUE(LogHasSince(mark, "no object"));
    EXPECT_EQ(tweens.Count(), 0u);
}

}  // namespace
}  // namespace kvtest
