// The level list page.
//
// What it is for: choosing a career level and starting towards it.
// The one decision: the profile owns progress. Each opening copies the
// highest level reached ("TotalLevelsToUnlock", raised when a level is
// completed) into the unlocked count and draws the buttons from that; the
// page itself never unlocks a level.
// What it never does: let a locked level change the choice or start play.

#include "game/levels/levelselectionNew.h"

#include <cmath>
#include <cstdio>

#include "engine/prefs/Prefs.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Reflection.h"
#include "engine/scene/SceneScheduling.h"
#include "engine/scene/Scenes.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Text.h"
#include "game/assembly/levelManager.h"
#include "game/core/GlobalVariables.h"
#include "game/core/PreferenceKeys.h"
#include "game/frontend/AdvertSeam.h"
#include "game/frontend/UIHandler.h"
#include "game/frontend/internal/PageSupport.h"
#include "game/run/ButtonAnims.h"

namespace kovalane {

// Turns the level progress stored in the profile into a row of open or locked buttons, and turns a
// tap on an open one into a timed move to the garage. Starting the page first settles the unlocked
// count and then draws the buttons, because both the drawing and the later lock test depend on
// that order. A tap arrives as a name; one that isn't a fixed command is parsed as a level, whose
// details, thresholds and number are stored in statics and globals that outlive the scene.
// Starting play and choosing a level both record the career mode before their delayed load.
kv::Ref<levelselectionNew> levelselectionNew::mee;
int levelselectionNew::mi_XP1 = 0;
int levelselectionNew::mi_XP2 = 0;
int levelselectionNew::mi_XP3 = 0;
int levelselectionNew::OpenLevelNUm = 0;

namespace {

// Children of a level button, by position.
constexpr size_t kUnlockedContent = 0;
// Stars take children 2, 3 and 4, so a third star is the last slot before the lock badge.
constexpr size_t kFirstStar = 2;
// The badge is more than decoration: its active state is what ChooseLevel reads to decide whether
// a button is locked.
constexpr size_t kLockBadge = 5;
// Name prefix of a level button ("Level3").
constexpr size_t kLevelPrefix = 5;

// Gives nullptr for a null object or a position past the last child, so callers can skip buttons
// or panels that have fewer children.
kv::GameObject* Child(kv::GameObject* o, size_t i) {
    if (!o || i >= o->children().size()) return nullptr;
    return o->children()[i];
}

void SetChildActive(kv::GameObject* o, size_t i, bool active) {
    if (kv::GameObject* c = Child(o, i)) c->SetActive(active);
}

int UnlockedCount() {
    return kv::Prefs::GetInt(PrefKeys::UnloackedLevelsCount, 1);
}

// An index outside the list reads as 0, so a level without an entry shows zeros instead of reading
// past the end.
int At(const std::vector<int>& values, int i) {
    return i >= 0 && i < static_cast<int>(values.size()) ? values[static_cast<size_t>(i)] : 0;
}

void OpenPage(int id) {
    if (UIHandler* ui = UIHandler::Instance()) ui->RequestToEnableObject(id);
}

// The three values describe one choice and are written together, so a mode picked earlier can't
// leave a mixed state behind.
void RecordCareerMode() {
    GlobalVariables::loadScene = "Game_levels";
    GlobalVariables::isMultiPlayerMode = false;
    levelManager::LevelMode = true;
}

void ForgetPage() {
    levelselectionNew::mee = nullptr;
}

}  // namespace

// A total of 45 gives 23, 39 and 45. Precision matters because 0.85f lies slightly above 0.85: for
// 100 the float product rounds to 85, while a wider product would stay just above it and round up
// to 86.
void levelselectionNew::StarThresholds(int total, int* xp1, int* xp2, int* xp3) {
    // Single-precision products, as the thresholds were always computed.
    *xp1 = static_cast<int>(std::ceil(static_cast<float>(total) * 0.5f));
    *xp2 = static_cast<int>(std::ceil(static_cast<float>(total) * 0.85f));
    *xp3 = total;
}

// 125 seconds gives "02:05", and negative input gives "00:00". Minutes aren't wrapped into hours,
// so 6000 gives "100:00".
std::string levelselectionNew::FormatTime(int seconds) {
    if (seconds < 0) seconds = 0;
    char buf[32];
    std::snprintf(buf, sizeof buf, "%02d:%02d", seconds / 60, seconds % 60);
    return buf;
}

void levelselectionNew::OnStart() {
    mee = this;
    if (kv::ScrollView* list = scrollRect.get())
        if (kv::GameObject* content = list->content.get())
            if (auto* rt = content->GetComponent<kv::RectTransform>()) rt->anchoredPosition.x = 0;

    // A profile without the count gets both keys, so the copy below carries 1 over.
    if (!kv::Prefs::HasKey(PrefKeys::UnloackedLevelsCount)) {
        kv::Prefs::SetInt(PrefKeys::UnloackedLevelsCount, 1);
        kv::Prefs::SetInt(PrefKeys::TotalLevelsToUnlock, 1);
    }
    const int reached = kv::Prefs::GetInt(PrefKeys::TotalLevelsToUnlock);
    GlobalVariables::iNextLevelToUnlock = reached;
    kv::Prefs::SetInt(PrefKeys::UnloackedLevelsCount, reached);
    // The count is kept at 1 or more, so level 1 stays open even when the stored progress is 0.
    if (UnlockedCount() <= 1) kv::Prefs::SetInt(PrefKeys::UnloackedLevelsCount, 1);
    // Must follow the writes above, since it reads the count back from the profile.
    CheckLevelLocks();
    frontend::ShowCoins(_totalCoins);
}

void levelselectionNew::OnEnable() {
    frontend::ShowCoins(_totalCoins);
}

void levelselectionNew::CheckLevelLocks() {
    for (size_t k = 0; k < AllLevels.size(); ++k) {
        kv::Image* button = AllLevels[k].get();
        if (!button) continue;
        kv::GameObject* o = &button->gameObject();
        const int level = static_cast<int>(k) + 1;
        // Levels count from 1 and the list from 0: with a count of 3, indexes 0 to 2 are open and
        // index 3 is the first locked one.
        if (level > UnlockedCount()) {
            SetChildActive(o, kUnlockedContent, false);
            SetChildActive(o, kLockBadge, true);
            // Locked buttons take on their container's tint.
            kv::GameObject* container = o->parent() ? o->parent()->parent() : nullptr;
            if (kv::Image* tint = container ? container->GetComponent<kv::Image>() : nullptr)
                button->color = tint->color;
        } else {
            SetChildActive(o, kUnlockedContent, true);
            SetChildActive(o, kLockBadge, false);
            // A stored value outside 1 to 3 lights no star at all.
            const int stars = kv::Prefs::GetInt(StarsKeyForLevel(level));
            // Stars are only ever switched on here, never off.
            if (stars >= 1 && stars <= 3)
                for (int s = 0; s < stars; ++s)
                    SetChildActive(o, kFirstStar + static_cast<size_t>(s), true);
            button->color.a = 1;
        }
    }
    AdvertSeam::ShowBanner();
}

void levelselectionNew::OnClickComplete(std::string click) {
    if (click == "play") {
        RecordCareerMode();
        RequestToLoadNextScene(0.3f);
    } else if (click == "BTN_BACK" || click == "VeltoBackButton") {
        AdvertSeam::ShowInterstitial();
        OpenPage(3);
    } else if (click == "BTN_Gift") {
        OpenPage(6);
    } else if (click == "CloseBtn") {
        ShowDetails(false);
    } else {
        ChooseLevel(click);
    }
}

void levelselectionNew::ChooseLevel(const std::string& name) {
    // Only names "Level<n>" of a button of this page choose a level; anything
    // else (a typo in scene data) is ignored rather than read as level 0.
    if (name.size() <= kLevelPrefix || name.compare(0, kLevelPrefix, "Level") != 0) return;
    int n = 0;
    for (size_t i = kLevelPrefix; i < name.size(); ++i) {
        if (name[i] < '0' || name[i] > '9' || n > 1000) return;
        n = n * 10 + (name[i] - '0');
    }
    const int index = n - 1;
    if (index < 0 || index >= static_cast<int>(AllLevels.size())) return;
    kv::Image* chosen = AllLevels[static_cast<size_t>(index)].get();
    if (!chosen) return;

    for (const kv::Ref<kv::Image>& b : AllLevels)
        if (kv::Image* img = b.get()) img->gameObject().transform().localScale = kv::Vec3(0.8f);
    kv::GameObject* o = &chosen->gameObject();
    o->transform().localScale = kv::Vec3(1.f);

    kv::GameObject* badge = Child(o, kLockBadge);
    if (badge && badge->activeSelf()) {
        ShowDetails(false);
        ScrollTo(levelInfo.size() > 1 ? levelInfo[1].get() : nullptr);
        return;
    }

    StarThresholds(At(Xpdata, index), &mi_XP1, &mi_XP2, &mi_XP3);
    // Before the new level is recorded, so the advert check sees the old one.
    gotolevels();
    ShowDetails(true);
    SetDetailsText(2, std::to_string(mi_XP1));
    SetDetailsText(3, std::to_string(mi_XP2));
    SetDetailsText(4, std::to_string(mi_XP3));
    SetDetailsText(5, std::to_string(At(stopCount, index)));
    SetDetailsText(6, FormatTime(At(Timeval, index)));
    SetDetailsText(7, "LEVEL  " + std::to_string(n));
    GlobalVariables::iCurrentLevel = n;
    OpenLevelNUm = index;
    ScrollTo(levelInfo.size() > 2 ? levelInfo[2].get() : nullptr);
}

// The details panel is a pop-up like the run's: its elements play in when it
// appears and back out when it goes. Choosing another level while it is up
// only refills it, so a half-grown panel never restarts from its new size.
void levelselectionNew::ShowDetails(bool show) {
    kv::GameObject* details = levelInfo.empty() ? nullptr : levelInfo[0].get();
    if (!details || details->activeSelf() == show) return;
    ButtonAnims* anims = details->GetComponent<ButtonAnims>();
    if (show) {
        details->SetActive(true);
        if (anims) anims->CallAllAnims();
    } else {
        if (anims) anims->ReverseAll();
        details->SetActive(false);
    }
}

void levelselectionNew::SetDetailsText(int child, const std::string& text) {
    kv::GameObject* details = levelInfo.empty() ? nullptr : levelInfo[0].get();
    if (kv::GameObject* c = Child(details, static_cast<size_t>(child)))
        if (kv::Text* t = c->GetComponent<kv::Text>()) t->text = text;
}

void levelselectionNew::ScrollTo(kv::GameObject* anchor) {
    kv::ScrollView* list = scrollRect.get();
    if (!list || !anchor) return;
    kv::GameObject* o = &list->gameObject();
    // The zeros for x and z have no effect, because the tween is limited to the Y axis.
    kv::Tween::MoveTo(o, kv::Vec3(0, anchor->transform().position().y, 0),
                      {.duration = 0.2, .ease = kv::Ease::Linear, .axes = kv::Axes::Y});
}

void levelselectionNew::gotolevels() {
    AdvertSeam::HideBanner();
    RecordCareerMode();
    if (kv::GameObject* overlay = LoadingPage.get()) overlay->SetActive(true);
    if (GlobalVariables::iCurrentLevel > 1) AdvertSeam::ShowInterstitial();
    RequestToLoadNextScene(2.f);
}

void levelselectionNew::RequestToLoadNextScene(float lTime) {
    kv::StartRoutine(*this, ieLoadNextScene(lTime));
}

// The delay is taken by value, so it stays valid in the routine after the caller has returned.
kv::Routine levelselectionNew::ieLoadNextScene(float lTime) {
    co_await kv::WaitSeconds{lTime};
    kv::Scenes::Load("TrainSelectionPage");
}

KV_REGISTER_COMPONENT(levelselectionNew) {
    t.Field("_totalCoins", &levelselectionNew::_totalCoins);
    t.Field("scrollRect", &levelselectionNew::scrollRect);
    t.Field("AllLevels", &levelselectionNew::AllLevels);
    t.Field("levelInfo", &levelselectionNew::levelInfo);
    t.Field("Xpdata", &levelselectionNew::Xpdata);
    t.Field("stopCount", &levelselectionNew::stopCount);
    t.Field("Timeval", &levelselectionNew::Timeval);
    t.Field("LoadingPage", &levelselectionNew::LoadingPage);
    t.Field("tempTotalCoins", &levelselectionNew::tempTotalCoins);
    t.StaticField("mi_XP1", &levelselectionNew::mi_XP1);
    t.StaticField("mi_XP2", &levelselectionNew::mi_XP2);
    t.StaticField("mi_XP3", &levelselectionNew::mi_XP3);
    t.StaticField("OpenLevelNUm", &levelselectionNew::OpenLevelNUm);
    t.Method("CheckLevelLocks", &levelselectionNew::CheckLevelLocks);
    t.Method("OnClickComplete", &levelselectionNew::OnClickComplete);
    t.Method("gotolevels", &levelselectionNew::gotolevels);
    t.Method("RequestToLoadNextScene", &levelselectionNew::RequestToLoadNextScene);
    // Refers to the method by its registered string, so a rename has to change both entries; the
    // compiler won't notice a mismatch.
    t.CommandDispatcher("OnClickComplete");
    // Clears just the page reference; the thresholds and the chosen index keep their values.
    t.OnReset(&ForgetPage);
}

}  // namespace kovalane
