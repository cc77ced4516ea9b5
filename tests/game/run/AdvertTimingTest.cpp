// The run asks for an interstitial every 60 seconds of unpaused play.

#include <gtest/gtest.h>

#include "engine/services/AdvertService.h"
#include "engine/time/Time.h"
#include "game/rewards/AdManager.h"
#include "game/rewards/AdvertGlue.h"
#include "game/train/DriveFixture.h"

namespace kovalane::testing {
namespace {

// Counts what the game asks of the advertising service; never shows anything.
class RecordingAdverts : public kv::AdvertService {
public:
    int shows = 0;
    void Initialise(std::string_view) override {}
    void ValidateIntegration() override {}
    void LoadInterstitial() override {}
    // Readiness is reported every time, so a missing ask can't be blamed on an advert that had not
    // loaded.
    bool IsInterstitialReady() const override { return true; }
    bool ShowInterstitial() override {
        ++shows;
        return true;
    }
    bool IsRewardedVideoAvailable() const override { return false; }
    bool ShowRewardedVideo(std::string_view) override { return false; }
    void SetRewardListener(RewardListener) override {}
    void SetPaused(bool) override {}
    // Since no advert ever covers the game, its timer is not held up and the asks fall due at 60,
    // 120 and 180 seconds.
    bool IsShowing() const override { return false; }
    void Step(double) override {}
    void DrawCard(kv::UiDrawList&, int, int) const override {}
    bool HandlePointer(const kv::PointerEvent&, int, int) override { return false; }
    bool Close() override { return false; }
};

TEST(RunAdverts, AnInterstitialIsRequestedEverySixtySecondsOfUnpausedPlay) {
    EngineHarness h;
    RecordingAdverts adverts;
    // The service is a local held by raw pointer. It is set before the game's components are made
    // and cleared at the end of the test.
    kv::Adverts::SetCurrent(&adverts);
    Make<AdManager>(h, "AdManager");
    Make<AdvertGlue>(h, "AdvertGlue");
    MakeRunController(h);
    struct Moment {
        double seconds;
        int shows;
    } moments[] = {{59, 0}, {61, 1}, {119, 1}, {121, 2}};
    double now = 0;
    for (const Moment& m : moments) {
        // The table holds times since the start, so each row plays only the difference: 59, 2, 58
        // and 2 seconds.
        h.Seconds(m.seconds - now);
        now = m.seconds;
        EXPECT_EQ(adverts.shows, m.shows) << m.seconds << " s";
    }
    kv::Time::setTimeScale(0);  // a pause of 30 seconds
    h.Seconds(30);
    kv::Time::setTimeScale(1);
    // Had the pause counted, this would reach 121 + 30 + 58 = 209 seconds, and the third ask would
    // already have come.
    h.Seconds(58);  // 179 s of play: due at 180
    EXPECT_EQ(adverts.shows, 2);
    h.Seconds(2);
    EXPECT_EQ(adverts.shows, 3);
    kv::Adverts::SetCurrent(nullptr);
}

}  // namespace
}  // namespace kovalane::testing
