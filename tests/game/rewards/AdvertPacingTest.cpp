// Interstitials on timers: the menu and the garage ask every 20 seconds and a
// run every 60, counted in game time. A pause (time scale 0) holds the timer
// where it is, and so does the advert itself while it covers the screen, so the
// player is never handed an advert for time they spent paused or watching one.

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/app/Engine.h"
#include "engine/app/Screen.h"
#include "engine/input/InputState.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Reflection.h"
#include "engine/scene/World.h"
#include "engine/services/internal/SimulatedMediation.h"
#include "engine/time/GameClock.h"
#include "engine/time/Time.h"
#include "game/rewards/AdManager.h"
#include "game/rewards/AdvertGlue.h"

namespace kovalane {
namespace {

constexpr double kFrame = 1.0 / 60;

struct Owner {
    const char* scene;
    double period;  // seconds of game time between two asks
};
void PrintTo(const Owner& o, std::ostream* os) {
    *os << o.scene;
}

const Owner kOwners[] = {
    {"GameUI", 20},              // the menu
    {"TrainSelectionPage", 20},  // the garage
    {"FreeMode-Unlimited", 60},  // a run
};

// The real scene with the launch scene's advert owner carried into it, on the
// simulated mediation service (an interstitial shows for a few real seconds).
class Pacing {
public:
    explicit Pacing(const char* scene) {
        kv::TypeRegistry::Get().ResetStatics();
        kv::Screen::SetSize(1280, 800);
        kv::EngineOptions options;
        options.headless = true;
        options.logToFile = false;
        engine_ = std::make_unique<kv::Engine>(options);
        std::string error;
        if (!engine_->Boot(&error)) ADD_FAILURE() << error;
        if (!engine_->StartScene(scene, &error)) ADD_FAILURE() << error;
        Frame(0);
        kv::GameObject* owner = engine_->world().CreateObject("AdManager");
        owner->AddComponent<AdManager>();
        owner->AddComponent<AdvertGlue>();
        Frame(0);
    }
    ~Pacing() {
        engine_.reset();
        kv::TypeRegistry::Get().ResetStatics();
    }
    // One real frame; returns true when an interstitial came up in it.
    bool Frame(double seconds) {
        const bool before = engine_->adverts().IsShowing();
        engine_->RunFrame(seconds);
        engine_->input().BeginFrame();
        real_ += seconds;
        return !before && engine_->adverts().IsShowing();
    }
    // Real seconds, with the real times at which interstitials came up.
    void Play(double seconds) {
        const long long frames = std::llround(seconds / kFrame);
        for (long long i = 0; i < frames; ++i)
            if (Frame(kFrame)) shown_.push_back(real_);
    }
    void SetTimeScale(float scale) { kv::Time::setTimeScale(scale); }
    double gameTime() const { return engine_->clock().time(); }
    const std::vector<double>& shown() const { return shown_; }
    double advertSeconds() const { return kv::ServicesConfig::Current().interstitialSeconds; }

private:
    std::unique_ptr<kv::Engine> engine_;
    double real_ = 0;
    std::vector<double> shown_;
};

class AdvertPacing : public ::testing::TestWithParam<Owner> {};

TEST_P(AdvertPacing, AsksEveryPeriodOfGameTimeNotCountingTheAdvertItself) {
    const Owner o = GetParam();
    Pacing p(o.scene);
    p.Play(2 * o.period + p.advertSeconds() + 1);
    ASSERT_EQ(p.shown().size(), 2u) << o.scene;
    EXPECT_NEAR(p.shown()[0], o.period, 0.1);
    // The game stood still under the first advert, and so did its timer.
    EXPECT_NEAR(p.shown()[1], 2 * o.period + p.advertSeconds(), 0.1);
}

TEST_P(AdvertPacing, APauseHoldsTheTimerWhereItIs) {
    const Owner o = GetParam();
    Pacing p(o.scene);
    constexpr double kPause = 25;
    p.Play(o.period / 2);
    p.SetTimeScale(0);
    const double pausedAt = p.gameTime();
    p.Play(kPause);
    EXPECT_EQ(p.gameTime(), pausedAt) << "no game time passes while paused";
    EXPECT_TRUE(p.shown().empty())
        << "asked for an advert while paused, after " << p.shown().front() << " s";
    p.SetTimeScale(1);
    p.Play(o.period / 2 + 1);
    ASSERT_EQ(p.shown().size(), 1u) << o.scene;
    EXPECT_NEAR(p.shown()[0], o.period + kPause, 0.1)
        << "the pause delays the ask by its own length";
}

TEST_P(AdvertPacing, PausingAcrossTheDueTimeAsksOnlyOnceAfterResuming) {
    const Owner o = GetParam();
    Pacing p(o.scene);
    p.Play(o.period - 1);
    p.SetTimeScale(0);
    p.Play(3 * o.period);  // long enough for three asks, had the timer kept running
    EXPECT_TRUE(p.shown().empty());
    p.SetTimeScale(1);
    p.Play(2);
    ASSERT_EQ(p.shown().size(), 1u);
    EXPECT_NEAR(p.shown()[0], 4 * o.period, 0.1);
}

INSTANTIATE_TEST_SUITE_P(Owners, AdvertPacing, ::testing::ValuesIn(kOwners), [](const auto& info) {
    std::string name = info.param.scene;
    for (char& c : name)
        if (c == '-') c = '_';
    return name;
});

}  // namespace
}  // namespace kovalane
