// The race entry page.
//
// What it is for: choosing how much to stake on a race. A tier's fee is paid
// through the profile owner, which refuses when the balance falls short and
// otherwise records the tier and opens the garage.
// The one decision to know: the fee is taken here, once, when the player
// pays; nothing later in the race charges it again, and the prize of the tier
// is paid by the run controller when the race is won.
// The free-coins button shows once a day: it hides while less than 24 hours
// have passed since the time stored under "FreeCashAddedTime" (ISO 8601,
// UTC); a value that cannot be read counts as never claimed.
// What it never does: write that time (the claim leaves the video open).

#include "game/frontend/MultiplayerSelectionPage.h"

#include <chrono>

#include "engine/core/Log.h"
#include "engine/prefs/Prefs.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/LazyInstance.h"
#include "engine/scene/Reflection.h"
#include "engine/scene/SceneScheduling.h"
#include "engine/scene/Scenes.h"
#include "engine/ui/Text.h"
#include "game/core/CoinLedger.h"
#include "game/core/Coins.h"
#include "game/core/GameManager.h"
#include "game/core/PreferenceKeys.h"
#include "game/core/ProfileTime.h"
#include "game/frontend/AdvertSeam.h"
#include "game/frontend/UIHandler.h"
#include "game/frontend/internal/PageSupport.h"

namespace kovalane {

namespace {
kv::LazyInstance<MultiplayerSelectionPage> g_instance;

constexpr int kFreeCoins = 2500;
constexpr int kFreeCashReward = 3;
constexpr std::int64_t kFreeCashPeriod = 24 * 60 * 60;

struct Tier {
    const char* command;
    int fee;
    int pathIndex;
};
constexpr Tier kTiers[] = {{"BTN_500", 2500, 0}, {"BTN_750", 5000, 1}, {"BTN_1000", 10000, 2}};

void OpenPage(int id) {
    if (UIHandler* ui = UIHandler::Instance()) ui->RequestToEnableObject(id);
}

std::int64_t SystemUtcNow() {
    using namespace std::chrono;
    return duration_cast<seconds>(system_clock::now().time_since_epoch()).count();
}
}  // namespace

std::function<std::int64_t()> MultiplayerSelectionPage::UtcNow = SystemUtcNow;

MultiplayerSelectionPage* MultiplayerSelectionPage::Instance() {
    return g_instance.Get();
}

void MultiplayerSelectionPage::OnEnable() {
    if (kv::Text* t = feeNotice.get()) t->text = "";
    // The cached total first, then the stored one: the stored balance is the truth.
    if (kv::Text* t = _totalCoins.get()) t->text = std::to_string(GameManager::totalCoins);
    TotalCoinInfo();
    SetFreeCashProperties();
}

// Like every menu page: each press waits in its own routine, so a second
// press made during the first one's delay acts too.
void MultiplayerSelectionPage::OnClick(std::string click) {
    kv::StartDetachedRoutine(ieClick(this, std::move(click)));
}

kv::Routine MultiplayerSelectionPage::ieClick(kv::Ref<MultiplayerSelectionPage> self,
                                              std::string click) {
    frontend::PlayClickSound();
    co_await kv::WaitSeconds{frontend::NavigationTime()};
    if (MultiplayerSelectionPage* page = self.get()) page->OnClickComplete(click);
}

void MultiplayerSelectionPage::OnClickComplete(std::string click) {
    if (click == "BTN_BACK" || click == "VeltoBackButton") {
        AdvertSeam::ShowInterstitial();
        OpenPage(3);
        return;
    }
    if (click == "freecash") {
        AdvertSeam::ShowRewarded(kFreeCashReward);
        return;
    }
    for (const Tier& tier : kTiers) {
        if (click != tier.command) continue;
        kv::Log::Info(click);
        // A tier the balance cannot cover says so, with what is missing,
        // instead of doing nothing.
        const std::string notice = FeeNoticeText(tier.fee, CoinLedger::Balance());
        if (kv::Text* t = feeNotice.get()) t->text = notice;
        if (notice.empty()) GameManager::RequestTopayEntryFee(tier.fee, 1, tier.pathIndex);
        return;
    }
}

std::string MultiplayerSelectionPage::FeeNoticeText(int fee, int balance) {
    if (balance >= fee) return "";
    const long long missing = static_cast<long long>(fee) - balance;
    return "Not enough coins: " + std::to_string(missing) + " more needed";
}

void MultiplayerSelectionPage::TotalCoinInfo() {
    frontend::ShowCoins(_totalCoins);
}

void MultiplayerSelectionPage::GetFreeCash() {
    CoinLedger::Add(kFreeCoins, "race page free coins");
    TotalCoinInfo();
    AdvertSeam::ClearPendingReward();
}

void MultiplayerSelectionPage::SetFreeCashProperties() {
    kv::Text* caption = FreeCashText.get();
    if (!caption) return;
    caption->text = kv::Prefs::HasKey(PrefKeys::IsGameInstalling) ? "claim" : "Free 2500 coins";
    bool show = true;
    std::int64_t claimed = 0;
    if (kv::Prefs::HasKey(PrefKeys::FreeCashAddedTime) &&
        ParseUtcTimestamp(kv::Prefs::GetString(PrefKeys::FreeCashAddedTime), &claimed))
        show = UtcNow() - claimed >= kFreeCashPeriod;
    if (kv::GameObject* button = caption->gameObject().parent()) button->SetActive(show);
}

void MultiplayerSelectionPage::RequestToLoadNextScene(float lTime) {
    kv::StartRoutine(*this, ieLoadNextScene(lTime));
}

kv::Routine MultiplayerSelectionPage::ieLoadNextScene(float lTime) {
    co_await kv::WaitSeconds{lTime};
    kv::Scenes::Load("TrainSelectionPage");
}

KV_REGISTER_COMPONENT(MultiplayerSelectionPage) {
    t.Field("FreeCashText", &MultiplayerSelectionPage::FreeCashText);
    t.Field("feeNotice", &MultiplayerSelectionPage::feeNotice);
    t.Field("_totalCoins", &MultiplayerSelectionPage::_totalCoins);
    t.Method("OnClick", &MultiplayerSelectionPage::OnClick);
    t.Method("OnClickComplete", &MultiplayerSelectionPage::OnClickComplete);
    t.Method("TotalCoinInfo", &MultiplayerSelectionPage::TotalCoinInfo);
    t.Method("GetFreeCash", &MultiplayerSelectionPage::GetFreeCash);
    t.Method("SetFreeCashProperties", &MultiplayerSelectionPage::SetFreeCashProperties);
    t.Method("RequestToLoadNextScene", &MultiplayerSelectionPage::RequestToLoadNextScene);
    t.CommandDispatcher("OnClick");
    t.OnReset([] {
        g_instance.Set(nullptr);
        MultiplayerSelectionPage::UtcNow = SystemUtcNow;
    });
}

}  // namespace kovalane
