#pragma once
// The garage's controller: steps through the trains on their stands, shows
// each one's card, price or "Select", buys and unlocks trains through the
// profile, pays the garage's video rewards, and leaves for the run (play) or
// for the menu page that fits the chosen mode (back, also Escape).

#include <string>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/time/Routine.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace kovalane {

class SelectionTrainScript;
class TrainSelectionCamera;

class TrainSelectionHandler : public kv::Component {
public:
    /// The garage of the loaded scene, or nullptr; searched again after a load.
    static TrainSelectionHandler* Instance();

    kv::Ref<TrainSelectionCamera> _cameraScr;
    std::vector<kv::Ref<SelectionTrainScript>> _selectionTrainScrs;
    std::vector<kv::Ref<kv::Image>> TEX_TRAIN_INFO;
    std::vector<int> TrainCost;
    bool mb_IsCameraRotationEnable = false;
    kv::Ref<kv::Button> BTN_LEFT_ARROW;
    kv::Ref<kv::Button> BTN_RIGHT_ARROW;
    kv::Ref<kv::Button> BTN_UNLOCK_FB;
    kv::Ref<kv::Button> BTN_BUY;
    kv::Ref<kv::Button> BTN_PLAY;
    kv::Ref<kv::Button> BTN_VideoUnlock;
    kv::Ref<kv::Image> TEX_LOCK;
    kv::Ref<kv::Text> _totalCoins;
    kv::Ref<kv::Text> _trainCost;
    int tempTotalCoins = 0;
    bool isPlayBtnEnable = false;
    static std::string videosKey;
    int trainToUnlock = 3;
    static int selectedVideoType;
    static int ingameVideo;

    /// Every button's command goes here: a click sound, a short beat, then the action.
    void OnClick(std::string click);
    void OnClickComplete(const std::string& click);

    void OnButtonClickForTrainChange();
    void SetCameraToCurrentlySelectedTrain();
    void enableCameraTouched();
    void ResetToOriginalPos();
    void ResetData();
    void RequestToEnableObject(int currentID);
    void ShowCardPrice(int train, bool locked);
    void CheckForVideoAvailablity();
    void SetVideoCount();
    void TotalCoinInfo();
    /// Stores the scene the loading scene opens next, waits, then loads `levelName`.
    void RequestToLoadNextScene(float lTime, std::string levelName, std::string nextLevelLoad);
    kv::Routine CallMainad();

    // Reward receivers for the garage's rewarded videos.
    void addcoins();
    void LateUpgrade();

    // The watch-to-unlock countdown, one counter for every train.
    void WatchVideo(int type);
    std::string watchSuccess();

protected:
    void OnEnable() override;
    void OnStart() override;
    void Step() override;

private:
    kv::Routine ieOnClick(std::string click);
    kv::Routine ieRequestToLoadNextScene(float lTime, std::string levelName,
                                         std::string nextLevelLoad);
    kv::Routine LockBadgeRoutine();
    void PlaySequence();
    void BackSequence();
    void PutStandOnLayer(int stand, int layer) const;
    int StandCount() const;
    bool ShownTrainOwned() const;

    // Set once play or back has started: the scene is on its way out and a
    // second tap must not pick a different destination.
    bool leaving_ = false;
};

}  // namespace kovalane
