// The garage.
//
// What it is for: choosing the train for the next run, and buying or
// unlocking trains on the way. Every mode passes through here; the page that
// opened the garage already stored the mode, so play only hands over the
// train and opens the loading scene.
//
// The one decision to know: the view is always rebuilt from the profile
// (ResetData) rather than patched, and the profile calls it again after each
// purchase, so the buttons can never disagree with what the player owns.
//
// What it never does: change coins or trains itself except for its own video
// rewards; purchases and unlocks belong to the profile owner.

#include "game/garage/TrainSelectionHandler.h"

#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/prefs/Prefs.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/LazyInstance.h"
#include "engine/scene/Reflection.h"
#include "engine/scene/SceneScheduling.h"
#include "engine/scene/Scenes.h"
#include "game/assembly/levelManager.h"
#include "game/core/CoinLedger.h"
#include "game/core/Coins.h"
#include "game/core/GameManager.h"
#include "game/core/GlobalVariables.h"
#include "game/core/PreferenceKeys.h"
#include "game/garage/GarageAdvertSeam.h"
#include "game/garage/SelectionTrainScript.h"
#include "game/garage/TrainSelectionCamera.h"
#include "game/rewards/SoundController.h"

namespace kovalane {

// Runs the garage as a loop around one shared index, GlobalVariables::i_CurrentTrainSelected. A
// button command enters at OnClick, waits one beat as a routine, and is carried out in
// OnClickComplete, which moves the index, asks GameManager for a purchase, requests an advert or
// leaves the scene. Moving the index goes through OnButtonClickForTrainChange, which redraws the
// buttons and card first and then schedules the camera move by method name. ResetData also
// refreshes isPlayBtnEnable, the ownership flag that the buy and play guards read, so it has to
// run after the index or the owned trains change. Once leaving_ is set, later commands are
// dropped.
std::string TrainSelectionHandler::videosKey = "videosWatched";
// Holds the last type given to WatchVideo; OnEnable puts it back to 0 each time the garage comes
// up.
int TrainSelectionHandler::selectedVideoType = 0;
int TrainSelectionHandler::ingameVideo = 0;

namespace {

// OnEnable registers the live component here, which Instance() then hands out.
kv::LazyInstance<TrainSelectionHandler> g_instance;

// A stand moves between these two layers: the one on show is put on 15, and the one just left goes
// back to 8.
constexpr int kLayerShownTrain = 15;
constexpr int kLayerParkedTrain = 8;
constexpr int kFreeCoinsReward = 2500;
// These two numbers tell GarageAdvertSeam::ShowRewarded which garage reward the video is for, so
// they have to match what the advert side expects.
constexpr int kRewardGarageCoins = 4;
constexpr int kRewardGarageTrain = 5;
// Used while the counter has never been stored, so a new player starts with five videos to watch.
constexpr int kDefaultVideosToWatch = 5;
constexpr double kClickBeatSeconds = 0.25;
constexpr double kInterstitialPeriodSeconds = 20;

// Accepts null, so a button or picture left unassigned in the scene is skipped.
void SetShown(kv::Component* c, bool shown) {
    if (c) c->gameObject().SetActive(shown);
}

// A button's picture: its own image and every graphic under it (the label),
// so a hidden buy button shows neither a box nor a word.
void SetGraphicShown(kv::Button* button, bool shown) {
    // Only the graphics are switched; the button's object itself stays active, unlike with
    // SetShown.
    if (!button) return;
    for (kv::Image* image : button->gameObject().GetComponentsInChildren<kv::Image>(true))
        image->setEnabled(shown);
    for (kv::Text* text : button->gameObject().GetComponentsInChildren<kv::Text>(true))
        text->setEnabled(shown);
}

// Recurses through the whole subtree, because setLayer is applied object by object and a train is
// built of nested parts.
void SetLayerBelow(kv::GameObject& o, int layer) {
    o.setLayer(layer);
    for (kv::GameObject* child : o.children()) SetLayerBelow(*child, layer);
}

int StoredCoins() {
    return kv::Prefs::GetInt(PrefKeys::totalCoins);
}

}  // namespace

TrainSelectionHandler* TrainSelectionHandler::Instance() {
    return g_instance.Get();
}

// The index is set to 0 before the view is built, since OnButtonClickForTrainChange reads it. The
// garage therefore opens on the first train, whatever was selected before.
void TrainSelectionHandler::OnEnable() {
    g_instance.Set(this);
    GlobalVariables::mCurrentScene = eCURRENT_SCENE::TrainSelection;
    GlobalVariables::i_CurrentTrainSelected = 0;
    OnButtonClickForTrainChange();
    selectedVideoType = 0;
}

void TrainSelectionHandler::OnStart() {
    GarageAdvertSeam::ShowBanner();
    kv::StartRoutine(*this, CallMainad());
}

// The coin label is rewritten from the stored total on every step, so a change made elsewhere
// shows up without a notification. Back goes through OnClick, so it gets the same sound and beat
// as a tapped button.
void TrainSelectionHandler::Step() {
    TotalCoinInfo();
    // Escape on the desktop (and a controller's B) is the back button.
    if (kv::Input::Action("back").down && !leaving_) OnClick("BTN_BACK");
}

// Each run waits 20 seconds, starts its own successor and then shows one interstitial, so adverts
// come at about 20, 40 and 60 seconds after OnStart. The wait comes first, so none appears on
// entry.
kv::Routine TrainSelectionHandler::CallMainad() {
    co_await kv::WaitSeconds{kInterstitialPeriodSeconds};
    kv::StartRoutine(*this, CallMainad());
    GarageAdvertSeam::ShowInterstitial();
}

void TrainSelectionHandler::TotalCoinInfo() {
    if (kv::Text* coins = _totalCoins.get()) coins->text = std::to_string(StoredCoins());
}

// Returned as a signed int so that the callers' subtractions work on an empty list: with no
// stands, StandCount() - 1 is -1, where an unsigned size would wrap to a huge number.
int TrainSelectionHandler::StandCount() const {
    return static_cast<int>(_selectionTrainScrs.size());
}

// Train 0 counts as owned without looking at the flag. For other trains the answer is as fresh as
// the last ResetData.
bool TrainSelectionHandler::ShownTrainOwned() const {
    const int c = GlobalVariables::i_CurrentTrainSelected;
    return c == 0 || isPlayBtnEnable;
}

// A by-name call starts only routines without arguments, so the command
// entry point is a plain method that starts the beat routine itself.
void TrainSelectionHandler::OnClick(std::string click) {
    kv::StartRoutine(*this, ieOnClick(std::move(click)));
}

// The command is taken by value because the routine outlives its caller: a reference could dangle
// by the time the beat is over.
kv::Routine TrainSelectionHandler::ieOnClick(std::string click) {
    if (SoundController* sounds = SoundController::Instance()) sounds->OnButtonClick();
    co_await kv::WaitSeconds{kClickBeatSeconds};
    OnClickComplete(click);
}

void TrainSelectionHandler::OnClickComplete(const std::string& click) {
    // Checked after the beat, not at the tap, so a command already waiting when play or back began
    // is dropped too.
    if (leaving_) return;
    // A reference, so ++c and --c change the shared index itself, and the redraw called right
    // after sees the new train.
    int& c = GlobalVariables::i_CurrentTrainSelected;
    const GAME_STATE origin = GAME_STATE::TRAIN_SELECTION;
    if (click == "BTN_RIGHT_ARROW") {
        // Stops at the last stand: with 5 stands, index 4 stays 4, and the calls below just redraw
        // the same train.
        if (c < StandCount() - 1) ++c;
        OnButtonClickForTrainChange();
        // The train just left is now one to the left. Moving from 1 to 2 parks stand 1, while the
        // camera step puts stand 2 on the shown layer.
        if (c != 0) PutStandOnLayer(c - 1, kLayerParkedTrain);
    } else if (click == "BTN_LEFT_ARROW") {
        if (c >= 1) --c;
        OnButtonClickForTrainChange();
        // Going left, the train just left is at c + 1. PutStandOnLayer ignores an index past the
        // end, so no check is needed here.
        PutStandOnLayer(c + 1, kLayerParkedTrain);
    } else if (click == "BTN_BUY" || click == "BTN_BUY_Train") {
        // Two quick taps both arrive after the click beat; the second must not
        // charge again for the train the first one bought.
        if (ShownTrainOwned()) {
            LogInfo("train " + std::to_string(c) + " is already owned; nothing bought");
            return;
        }
        // TrainCost is filled in scene data and may be shorter than the list of stands; without
        // this check the lookups below would read past its end.
        if (c < 0 || c >= static_cast<int>(TrainCost.size())) {
            LogInfo("train " + std::to_string(c) + " has no price; nothing bought");
            return;
        }
        // Both commands pass the same price, index and origin; they differ only in which
        // GameManager entry point takes the purchase.
        if (click == "BTN_BUY")
            GameManager::RequestToBuyTrain(TrainCost[c], c, origin);
        else
            GameManager::BuyTrain(TrainCost[c], c, origin);
    } else if (click == "BTN_UNLOCK_FB") {
        GarageAdvertSeam::ShowRewarded(kRewardGarageTrain);
    } else if (click == "BTN_FREE_CASH") {
        GarageAdvertSeam::ShowRewarded(kRewardGarageCoins);
    } else if (click == "BTN_PLAY") {
        PlaySequence();
    } else if (click == "BTN_BACK") {
        BackSequence();
    }
    // "BTN_Gift" and anything else: nothing.
}

void TrainSelectionHandler::PlaySequence() {
    // Refuses before leaving_ is set, so after a refused play the garage still responds to
    // buttons.
    if (!ShownTrainOwned()) {
        LogInfo("train " + std::to_string(GlobalVariables::i_CurrentTrainSelected) +
                " is locked; play refused");
        return;
    }
    leaving_ = true;
    // The interstitial on play is kept for players whose unlocked level count has reached 3; at 1
    // or 2 the run starts without one.
    if (kv::Prefs::GetInt(PrefKeys::UnloackedLevelsCount) >= 3)
        GarageAdvertSeam::ShowInterstitial();
    // A copy, so swapping in the tutorial below leaves the chosen mode's scene in
    // GlobalVariables::loadScene untouched.
    std::string gameScene = GlobalVariables::loadScene;
    if (kv::Prefs::GetInt(PrefKeys::TutorialComplete) == 0) {
        // Stored before the scene changes: the first play ever is the tutorial
        // even if the game is closed on the loading screen.
        kv::Prefs::SetInt(PrefKeys::TutorialComplete, 1);
        gameScene = "TutorialMode";
    }
    RequestToLoadNextScene(0, "LoadingPage", gameScene);
}

void TrainSelectionHandler::BackSequence() {
    leaving_ = true;
    // The index tells the menu which page to open. Level mode is tested first, so it wins if the
    // multiplayer flag is also set. It is stored before the load is requested, so the menu finds
    // it ready.
    if (levelManager::LevelMode)
        GlobalVariables::iMenuEnableIndex = 5;
    else if (GlobalVariables::isMultiPlayerMode)
        GlobalVariables::iMenuEnableIndex = 4;
    else
        GlobalVariables::iMenuEnableIndex = 3;
    RequestToLoadNextScene(0, "GameUI", "GameUI");
    GarageAdvertSeam::ShowInterstitial();
}

void TrainSelectionHandler::RequestToLoadNextScene(float lTime, std::string levelName,
                                                   std::string nextLevelLoad) {
    kv::StartRoutine(
        *this, ieRequestToLoadNextScene(lTime, std::move(levelName), std::move(nextLevelLoad)));
}

// Both names are taken by value, since the routine keeps using levelName after its wait. The
// follow-up scene is stored before the wait, so it is in place when levelName loads.
kv::Routine TrainSelectionHandler::ieRequestToLoadNextScene(float lTime, std::string levelName,
                                                            std::string nextLevelLoad) {
    GlobalVariables::sSceneToBeLoaded = nextLevelLoad;
    LogInfo("leaving for '" + levelName + "', then '" + nextLevelLoad + "' with train " +
            std::to_string(GlobalVariables::i_CurrentTrainSelected));
    co_await kv::WaitSeconds{lTime};
    kv::Scenes::Load(levelName);
}

// Call this after the index has changed. The camera move and the return of touch control are
// scheduled by method name, so those strings must match the names registered at the end. Touch
// stays off for about one second while the camera travels to the new stand.
void TrainSelectionHandler::OnButtonClickForTrainChange() {
    ResetData();
    mb_IsCameraRotationEnable = false;
    Invoke("SetCameraToCurrentlySelectedTrain", 0);
    Invoke("enableCameraTouched", 1);
    CheckForVideoAvailablity();
}

void TrainSelectionHandler::SetCameraToCurrentlySelectedTrain() {
    mb_IsCameraRotationEnable = false;
    const int c = GlobalVariables::i_CurrentTrainSelected;
    // An index without a stand, or an empty reference, gives null, and the camera then gets no
    // anchor and uses its fallback position.
    SelectionTrainScript* stand =
        (c >= 0 && c < StandCount()) ? _selectionTrainScrs[c].get() : nullptr;
    if (TrainSelectionCamera* camera = _cameraScr.get()) {
        if (stand)
            camera->ChangeTrainCamera(stand->TrainFrontViewCameraPos, stand->TrainEngineTarget);
        else
            camera->ChangeTrainCamera(nullptr, nullptr);
    }
    ResetToOriginalPos();
    // Runs after the index has moved, so it marks the new stand; the arrow commands take care of
    // parking the old one.
    PutStandOnLayer(c, kLayerShownTrain);
}

void TrainSelectionHandler::enableCameraTouched() {
    mb_IsCameraRotationEnable = true;
}

void TrainSelectionHandler::PutStandOnLayer(int stand, int layer) const {
    if (stand < 0 || stand >= StandCount()) return;
    if (SelectionTrainScript* s = _selectionTrainScrs[stand].get())
        SetLayerBelow(s->gameObject(), layer);
}

// Resets the neighbours of the shown train, not the train itself. With 5 trains, index 2 resets 1
// and 3, index 0 resets only 1, and index 4 resets only 3.
void TrainSelectionHandler::ResetToOriginalPos() {
    const int c = GlobalVariables::i_CurrentTrainSelected;
    const int n = GlobalVariables::iTotalTrainsAvalaiable;
    auto reset = [this](int i) {
        // The train total and the stand list come from different places, so each neighbour is
        // checked against the real list before it is used.
        if (i < 0 || i >= StandCount()) return;
        if (SelectionTrainScript* s = _selectionTrainScrs[i].get()) s->ResetToOriginalPos();
    };
    if (c > 0 && c < n - 1) {
        reset(c - 1);
        reset(c + 1);
    } else if (c == 0) {
        reset(1);
    } else if (c == n - 1) {
        reset(c - 1);
    }
}

// Derives the whole view from the index and GameManager::TRAINS, where "1" marks an owned train.
// It can be repeated at any time, because each control is set outright and does not depend on its
// previous state.
void TrainSelectionHandler::ResetData() {
    const int c = GlobalVariables::i_CurrentTrainSelected;
    if (GameManager::Instance()) TotalCoinInfo();
    const std::vector<std::string>& trains = GameManager::TRAINS;
    // TRAINS may be empty or shorter than the stands; a train without an entry counts as locked,
    // except train 0.
    const bool listed = c >= 0 && c < static_cast<int>(trains.size());
    // Train 0 is every player's from the first run, even before a profile is loaded.
    isPlayBtnEnable = listed ? trains[c] == "1" : c == 0;
    kv::StartRoutine(*this, LockBadgeRoutine());
    const bool locked = c != 0 && !isPlayBtnEnable;
    SetGraphicShown(BTN_BUY.get(), locked);
    SetShown(BTN_PLAY.get(), !locked);
    if (kv::Text* price = _trainCost.get()) {
        if (!locked)
            price->text = "Select";
        else if (c >= 0 && c < static_cast<int>(TrainCost.size()))
            price->text = std::to_string(TrainCost[c]);
        else
            price->text = "";
    }
    // Offered only for train 1, and only when its entry is exactly "0"; a missing entry hides the
    // button.
    SetShown(BTN_UNLOCK_FB.get(), c == 1 && trains.size() > 1 && trains[1] == "0");
    RequestToEnableObject(c);
    ShowCardPrice(c, locked);
    SetShown(BTN_LEFT_ARROW.get(), c > 0);
    // With 5 stands the right arrow shows for indexes 0 to 3 and hides at 4; with one stand or
    // none it stays hidden.
    SetShown(BTN_RIGHT_ARROW.get(), c <= StandCount() - 2);
    GarageAdvertSeam::ShowBanner();
}

// Hides the badge at once and decides about it a tenth of a second later. The flag is read after
// the wait, so if the player has moved on to an owned train meanwhile, the badge stays hidden.
kv::Routine TrainSelectionHandler::LockBadgeRoutine() {
    SetShown(TEX_LOCK.get(), false);
    co_await kv::WaitSeconds{0.1};
    if (!isPlayBtnEnable) SetShown(TEX_LOCK.get(), true);
}

// The card's price line: a train the player owns is not for sale.
void TrainSelectionHandler::ShowCardPrice(int c, bool locked) {
    if (c < 0 || c >= static_cast<int>(TEX_TRAIN_INFO.size())) return;
    kv::Image* card = TEX_TRAIN_INFO[static_cast<std::size_t>(c)].get();
    // The line is found by the child name "Price", so renaming that object in the scene leaves the
    // card's text unchanged without an error.
    kv::GameObject* line = card ? card->gameObject().FindChild("Price") : nullptr;
    kv::Text* text = line ? line->GetComponent<kv::Text>() : nullptr;
    if (!text) return;
    if (!locked)
        text->text = c == 0 ? "Owned from the start" : "Owned";
    else if (c < static_cast<int>(TrainCost.size()))
        text->text = "Price  " + std::to_string(TrainCost[static_cast<std::size_t>(c)]) + " coins";
}

// Exactly one card matches a valid index; an index outside the list hides them all.
void TrainSelectionHandler::RequestToEnableObject(int currentID) {
    for (int i = 0; i < static_cast<int>(TEX_TRAIN_INFO.size()); ++i)
        SetShown(TEX_TRAIN_INFO[i].get(), i == currentID);
}

// The label is refreshed even though the button is then hidden, so its count is current if
// something shows it later.
void TrainSelectionHandler::CheckForVideoAvailablity() {
    SetVideoCount();
    SetShown(BTN_VideoUnlock.get(), false);
}

void TrainSelectionHandler::SetVideoCount() {
    kv::Button* button = BTN_VideoUnlock.get();
    if (!button) return;
    // Writes to the first child that has a text in it and stops there, so the order of the
    // button's children decides which label shows the count.
    for (kv::GameObject* child : button->gameObject().children()) {
        if (kv::Text* label = child->GetComponentInChildren<kv::Text>(true)) {
            label->text = "Watch " +
                          std::to_string(kv::Prefs::GetInt(videosKey, kDefaultVideosToWatch)) +
                          " video's to unlock";
            return;
        }
    }
}

// Pays the fixed 2500 coins, then cancels any scheduled repeat of itself and clears the reward, so
// that one video is not paid twice.
void TrainSelectionHandler::addcoins() {
    CoinLedger::Add(kFreeCoinsReward, "garage free coins");
    CancelInvoke("addcoins");
    GarageAdvertSeam::ClearReward();
    TotalCoinInfo();
}

// Grants the shown train as a purchase at price 0, so it takes the same GameManager path as a paid
// one. The reward is cleared first, and the train is whichever one is selected when this runs.
void TrainSelectionHandler::LateUpgrade() {
    GarageAdvertSeam::ClearReward();
    GameManager::RequestToBuyTrain(0, GlobalVariables::i_CurrentTrainSelected,
                                   GAME_STATE::TRAIN_SELECTION);
}

void TrainSelectionHandler::WatchVideo(int type) {
    selectedVideoType = type;
}

// Counts one finished video and returns how many are left, as text. From the default of 5, the
// first call stores and returns 4; the fifth reaches 0, asks GameManager to unlock the train on
// show and hides the button.
std::string TrainSelectionHandler::watchSuccess() {
    const int left = kv::Prefs::GetInt(videosKey, kDefaultVideosToWatch) - 1;
    // Stored before the label is refreshed, because SetVideoCount reads the number back from
    // Prefs.
    kv::Prefs::SetInt(videosKey, left);
    SetVideoCount();
    if (left <= 0) {
        GameManager::RequestToUnlockTrain(GlobalVariables::i_CurrentTrainSelected,
                                          GAME_STATE::TRAIN_SELECTION);
        SetShown(BTN_VideoUnlock.get(), false);
    }
    return std::to_string(left);
}

// Publishes members under string names. Invoke looks up "SetCameraToCurrentlySelectedTrain" and
// "enableCameraTouched" by these names, so renaming one means changing the matching string as
// well.
KV_REGISTER_COMPONENT(TrainSelectionHandler) {
    t.Field("_cameraScr", &TrainSelectionHandler::_cameraScr);
    t.Field("_selectionTrainScrs", &TrainSelectionHandler::_selectionTrainScrs);
    t.Field("TEX_TRAIN_INFO", &TrainSelectionHandler::TEX_TRAIN_INFO);
    t.Field("TrainCost", &TrainSelectionHandler::TrainCost);
    t.Field("mb_IsCameraRotationEnable", &TrainSelectionHandler::mb_IsCameraRotationEnable);
    t.Field("BTN_LEFT_ARROW", &TrainSelectionHandler::BTN_LEFT_ARROW);
    t.Field("BTN_RIGHT_ARROW", &TrainSelectionHandler::BTN_RIGHT_ARROW);
    t.Field("BTN_UNLOCK_FB", &TrainSelectionHandler::BTN_UNLOCK_FB);
    t.Field("BTN_BUY", &TrainSelectionHandler::BTN_BUY);
    t.Field("BTN_PLAY", &TrainSelectionHandler::BTN_PLAY);
    t.Field("BTN_VideoUnlock", &TrainSelectionHandler::BTN_VideoUnlock);
    t.Field("TEX_LOCK", &TrainSelectionHandler::TEX_LOCK);
    t.Field("_totalCoins", &TrainSelectionHandler::_totalCoins);
    t.Field("_trainCost", &TrainSelectionHandler::_trainCost);
    t.Field("tempTotalCoins", &TrainSelectionHandler::tempTotalCoins);
    t.Field("isPlayBtnEnable", &TrainSelectionHandler::isPlayBtnEnable);
    t.StaticField("videosKey", &TrainSelectionHandler::videosKey);
    t.Field("trainToUnlock", &TrainSelectionHandler::trainToUnlock);
    t.StaticField("selectedVideoType", &TrainSelectionHandler::selectedVideoType);
    t.StaticField("ingameVideo", &TrainSelectionHandler::ingameVideo);
    t.Method("OnClick", &TrainSelectionHandler::OnClick);
    t.Method("OnClickComplete", &TrainSelectionHandler::OnClickComplete);
    t.Method("OnButtonClickForTrainChange", &TrainSelectionHandler::OnButtonClickForTrainChange);
    t.Method("SetCameraToCurrentlySelectedTrain",
             &TrainSelectionHandler::SetCameraToCurrentlySelectedTrain);
    t.Method("enableCameraTouched", &TrainSelectionHandler::enableCameraTouched);
    t.Method("ResetToOriginalPos", &TrainSelectionHandler::ResetToOriginalPos);
    t.Method("ResetData", &TrainSelectionHandler::ResetData);
    t.Method("RequestToEnableObject", &TrainSelectionHandler::RequestToEnableObject);
    t.Method("CheckForVideoAvailablity", &TrainSelectionHandler::CheckForVideoAvailablity);
    t.Method("SetVideoCount", &TrainSelectionHandler::SetVideoCount);
    t.Method("TotalCoinInfo", &TrainSelectionHandler::TotalCoinInfo);
    t.Method("RequestToLoadNextScene", &TrainSelectionHandler::RequestToLoadNextScene);
    t.Method("CallMainad", &TrainSelectionHandler::CallMainad);
    t.Method("addcoins", &TrainSelectionHandler::addcoins);
    t.Method("LateUpgrade", &TrainSelectionHandler::LateUpgrade);
    t.Method("WatchVideo", &TrainSelectionHandler::WatchVideo);
    t.Method("watchSuccess", &TrainSelectionHandler::watchSuccess);
    // Names OnClick as the receiver of button commands, so that they pass through the sound and
    // the beat before OnClickComplete acts.
    t.CommandDispatcher("OnClick");
}

}  // namespace kovalane
