// The simulated mediation service. Everything runs on real (unscaled) time
// because a phone's advert does: the game is frozen underneath it. A reward is
// sent from Step, once, when a video reaches its end, never from Close; an
// advert that cannot be shown is refused at once with a log line, so the game
// never waits for an advert.

#include "engine/services/internal/SimulatedMediation.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "engine/core/Log.h"
#include "engine/ui/UiDrawList.h"

namespace kv {

// Loading and showing are tracked apart, so the next interstitial can load while an advert is up;
// at most one interstitial is held ready and at most one advert is on screen.
struct SimulatedMediation::State {
    ServicesConfig config;
    bool initialised = false;
    bool paused = false;
    bool interstitialsEnabled = true;
    bool rewardedAvailable = true;
    bool loading = false;
    double loadLeft = 0;
    bool loaded = false;
    enum class Showing { None, Interstitial, Rewarded } showing = Showing::None;
    // Seconds the advert still has to run; it goes below zero while the card of a finished video
    // lingers.
    double left = 0;
    double shownFor = 0;
    bool rewardSent = false;
    std::string placement;
    RewardListener listener;
    int rewards = 0;
};

namespace {
constexpr double kCloseAfter = 1.0;        // an interstitial can be closed after this long
constexpr double kLingerAfterVideo = 1.0;  // the card stays this long after a video ends

// Returns x, y, width and height of a square whose outer edges stay 0.4 of its size away from the
// screen's edges. At 1920 by 1080 the size is 0.07 * 1080 = 75.6, so x is about 1814 and y about
// 974. On small screens the size stops at 48. DrawCard and HandlePointer both use it, so the
// button drawn is the button hit.
Vec4 CloseButton(int width, int height) {
    const float s = std::max(48.f, 0.07f * static_cast<float>(std::min(width, height)));
    return Vec4(static_cast<float>(width) - s * 1.4f, static_cast<float>(height) - s * 1.4f, s, s);
}
}  // namespace

// The two switches are copied out of config because setters change them at run time; the timings
// are read from config each time an advert starts or loads.
SimulatedMediation::SimulatedMediation(const ServicesConfig& config) : state_(new State) {
    state_->config = config;
    state_->interstitialsEnabled = config.interstitials;
    state_->rewardedAvailable = config.rewardedAvailable;
}

SimulatedMediation::~SimulatedMediation() = default;

void SimulatedMediation::Initialise(std::string_view applicationKey) {
    state_->initialised = true;
    Log::Info("adverts: simulated mediation started with application key " +
              std::string(applicationKey));
}

void SimulatedMediation::ValidateIntegration() {
    Log::Info("adverts: integration checked: simulated service, no network");
}

void SimulatedMediation::LoadInterstitial() {
    State& s = *state_;
    // A request made while one is loading or ready is dropped, so repeated calls neither restart
    // the delay nor stack up adverts.
    if (!s.interstitialsEnabled || s.loaded || s.loading) return;
    s.loading = true;
    s.loadLeft = s.config.interstitialLoadSeconds;
}

bool SimulatedMediation::IsInterstitialReady() const {
    return state_->loaded && state_->interstitialsEnabled;
}

bool SimulatedMediation::ShowInterstitial() {
    State& s = *state_;
    if (s.showing != State::Showing::None || !IsInterstitialReady()) return false;
    // Showing uses up the loaded interstitial; another LoadInterstitial call is needed before the
    // next can be shown.
    s.loaded = false;
    s.showing = State::Showing::Interstitial;
    s.left = s.config.interstitialSeconds;
    s.shownFor = 0;
    return true;
}

bool SimulatedMediation::IsRewardedVideoAvailable() const {
    return state_->rewardedAvailable;
}

bool SimulatedMediation::ShowRewardedVideo(std::string_view placement) {
    State& s = *state_;
    if (s.showing != State::Showing::None || !s.rewardedAvailable) return false;
    s.showing = State::Showing::Rewarded;
    s.left = s.config.rewardedSeconds;
    s.shownFor = 0;
    // Cleared for each video, since a flag left from the last one would keep this one from paying.
    s.rewardSent = false;
    s.placement = placement.empty() ? "DefaultRewardedVideo" : std::string(placement);
    return true;
}

void SimulatedMediation::SetRewardListener(RewardListener listener) {
    state_->listener = std::move(listener);
}
void SimulatedMediation::SetPaused(bool paused) {
    state_->paused = paused;
}
bool SimulatedMediation::IsShowing() const {
    return state_->showing != State::Showing::None;
}

// Advances the load delay first and then the advert on screen, so an interstitial can become ready
// during a video. While paused, both stand still.
void SimulatedMediation::Step(double dt) {
    State& s = *state_;
    // The negated comparison also turns away NaN, which would otherwise spoil the countdowns for
    // good; infinity is caught by isfinite.
    if (s.paused || !(dt > 0) || !std::isfinite(dt)) return;
    if (s.loading) {
        s.loadLeft -= dt;
        if (s.loadLeft <= 0) {
            s.loading = false;
            // Even a delay of 0 seconds needs one Step with positive time before the interstitial
            // is ready.
            s.loaded = s.interstitialsEnabled;
        }
    }
    if (s.showing == State::Showing::None) return;
    s.shownFor += dt;
    s.left -= dt;
    if (s.showing == State::Showing::Rewarded && !s.rewardSent && s.left <= 0) {
        // Set before the listener runs, so a Step made from inside the listener cannot pay a
        // second time. The video still counts as showing during the call, so a listener that asks
        // for another one at once is refused.
        s.rewardSent = true;
        ++s.rewards;
        if (s.listener) s.listener(s.placement);
    }
    // A 5 second video pays at 5 seconds and its card goes at 6; an interstitial goes as soon as
    // its time is up. A single step of 10 seconds pays and takes the card down in the same call.
    const double linger = s.showing == State::Showing::Rewarded ? kLingerAfterVideo : 0.0;
    if (s.left <= -linger) s.showing = State::Showing::None;
}

void SimulatedMediation::DrawCard(UiDrawList& list, int width, int height) const {
    const State& s = *state_;
    if (s.showing == State::Showing::None) return;
    const float w = static_cast<float>(width), h = static_cast<float>(height);
    UiDrawCommand back;
    back.rect = Vec4(0, 0, w, h);
    back.color = Vec4(0.06f, 0.07f, 0.1f, 0.97f);
    list.commands.push_back(back);

    UiDrawCommand title;
    title.kind = UiDrawCommand::Kind::Text;
    title.rect = Vec4(0, h * 0.55f, w, h * 0.15f);
    title.fontSize = std::max(24.f, h * 0.06f);
    title.color = Vec4(1, 1, 1, 1);
    title.text = s.showing == State::Showing::Rewarded ? "Rewarded video" : "Advertisement";
    list.commands.push_back(title);

    UiDrawCommand line = title;
    line.rect = Vec4(0, h * 0.4f, w, h * 0.1f);
    line.fontSize = std::max(18.f, h * 0.035f);
    line.color = Vec4(0.8f, 0.85f, 0.9f, 1);
    char buf[64];
    if (s.showing == State::Showing::Rewarded) {
        // Rounding up shows 4.2 seconds as 5 and never shows 0 while time remains. The text
        // changes at the same point at which Step sends the reward.
        if (s.left > 0)
            std::snprintf(buf, sizeof buf, "Reward in %d s", static_cast<int>(std::ceil(s.left)));
        else
            std::snprintf(buf, sizeof buf, "Reward earned");
    } else {
        std::snprintf(buf, sizeof buf, "%d", static_cast<int>(std::ceil(std::max(0.0, s.left))));
    }
    line.text = buf;
    list.commands.push_back(line);

    // A length of 0 is allowed by the settings and would divide by zero below, so such a video
    // gets no bar.
    if (s.showing == State::Showing::Rewarded && s.config.rewardedSeconds > 0) {
        UiDrawCommand bar;
        bar.rect = Vec4(w * 0.2f, h * 0.3f, w * 0.6f, std::max(8.f, h * 0.015f));
        bar.color = Vec4(0.25f, 0.8f, 0.45f, 1);
        // With 2 of 5 seconds left the bar is 1 - 0.4 = 0.6 full; the clamp holds it at 1 while
        // the card lingers and left is negative.
        bar.fillAmount =
            static_cast<float>(std::clamp(1.0 - s.left / s.config.rewardedSeconds, 0.0, 1.0));
        list.commands.push_back(bar);
    }
    // The same condition as in Close, so the button appears only when pressing it would work.
    if (s.showing == State::Showing::Rewarded || s.shownFor >= kCloseAfter) {
        UiDrawCommand close;
        close.rect = CloseButton(width, height);
        close.shape = UiShape::Circle;
        close.color = Vec4(0.9f, 0.9f, 0.92f, 1);
        list.commands.push_back(close);
        UiDrawCommand x = close;
        x.kind = UiDrawCommand::Kind::Text;
        x.text = "X";
        x.fontSize = close.rect.z * 0.6f;
        x.color = Vec4(0.1f, 0.1f, 0.12f, 1);
        list.commands.push_back(x);
    }
}

// Only lifting the finger inside the button closes the advert, wherever the touch began. The width
// and height must be those given to DrawCard, or the hit area drifts from the picture. The finger
// that closes the advert is still reported as taken, so it does not reach the game.
bool SimulatedMediation::HandlePointer(const PointerEvent& event, int width, int height) {
    if (!IsShowing()) return false;
    if (event.phase == PointerPhase::Ended) {
        const Vec4 r = CloseButton(width, height);
        if (event.position.x >= r.x && event.position.x <= r.x + r.z && event.position.y >= r.y &&
            event.position.y <= r.y + r.w)
            Close();
    }
    return true;  // nothing under the advert hears fingers
}

// False means that nothing was showing or that an interstitial has been up for less than
// kCloseAfter. Closing a video while its card lingers loses nothing, because Step has already sent
// the reward.
bool SimulatedMediation::Close() {
    State& s = *state_;
    if (s.showing == State::Showing::None) return false;
    if (s.showing == State::Showing::Interstitial && s.shownFor < kCloseAfter) return false;
    if (s.showing == State::Showing::Rewarded && !s.rewardSent)
        Log::Info("adverts: video closed before its end; no reward");
    s.showing = State::Showing::None;
    return true;
}

// Turning interstitials off discards one that is ready or loading, but leaves one on screen to run
// out. Turning them on again starts no load by itself.
void SimulatedMediation::SetInterstitialsEnabled(bool enabled) {
    state_->interstitialsEnabled = enabled;
    if (!enabled) {
        state_->loaded = false;
        state_->loading = false;
    }
}

bool SimulatedMediation::interstitialsEnabled() const {
    return state_->interstitialsEnabled;
}
// Checked only when a video is asked for; one already playing runs on and still pays.
void SimulatedMediation::SetRewardedAvailable(bool available) {
    state_->rewardedAvailable = available;
}
// Counts videos that reached their end, even when no listener was set to hear of it.
int SimulatedMediation::rewardsSent() const {
    return state_->rewards;
}
// Also 0 while the card of a finished video lingers, so 0 does not mean that the screen is free;
// IsShowing tells that.
double SimulatedMediation::secondsLeft() const {
    return IsShowing() ? std::max(0.0, state_->left) : 0.0;
}

namespace {
AdvertService* g_current = nullptr;
}

// Keeps the bare pointer and takes no ownership, so the service must be replaced here, or cleared
// with nullptr, before it is destroyed.
void Adverts::SetCurrent(AdvertService* service) {
    g_current = service;
}

AdvertService& Adverts::Current() {
    if (g_current) return *g_current;
    // Built on the first call that finds no service set, with both kinds of advert switched off so
    // that its show calls return false. It then lives until the program ends and is used again
    // whenever the current service is cleared.
    static SimulatedMediation fallback([] {
        ServicesConfig c;
        c.interstitials = false;
        c.rewardedAvailable = false;
        return c;
    }());
    return fallback;
}

}  // namespace kv
