// The run controller: driving input, the speed readout, junction choices and
// the camera views.
//
// What it is for: every frame the throttle slider becomes the throttle the
// train reads, the speed text and the running sound follow the train's speed,
// and a swipe inside a junction zone throws the junction that zone names (in
// the career, the endless line and the race, each its own way). The view
// button cycles the four views.
// What it never does: move the train or the points itself beyond asking the
// junction's own handler to throw.

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/assembly/PatternManager.h"
#include "game/assembly/PatternScript.h"
#include "game/assembly/levelManager.h"
#include "game/core/GlobalVariables.h"
#include "game/race/ThemesManager.h"
#include "game/race/TrainCollisionMultiPlayerHandler.h"
#include "game/race/TrainMultiPlayerManager.h"
#include "game/rewards/SoundController.h"
#include "game/run/GamePlayManager.h"
#include "game/run/LevelEnabler.h"
#include "game/run/internal/RunSupport.h"
#include "game/track/TrackChangeHandler.h"
#include "game/train/TrainMovementScript.h"

namespace kovalane {

using namespace run;

namespace {

const char* DirectionName(eDIRECTION_TO_CHANGE d) {
    switch (d) {
        case eDIRECTION_TO_CHANGE::Left:
            return "Left";
        case eDIRECTION_TO_CHANGE::Right:
            return "Right";
        default:
            return "None";
    }
}

// Throws one junction and hides its first child, the start volume that
// asked for the choice (its arrows go with it).
void ThrowJunction(const TrackInfo& junction) {
    TrackChangeHandler* points = junction.trackChanger.get();
    if (!points) return;
    points->OnChangeTrackClick();
    kv::GameObject& o = points->gameObject();
    if (!o.children().empty()) o.children().front()->SetActive(false);
}

// Throws a pattern's junction: the object carrying its points.
void ThrowJunction(kv::GameObject* junction) {
    if (junction) ThrowJunction(TrackInfo{junction->GetComponent<TrackChangeHandler>(), nullptr});
}

int IndexOfJunction(const std::vector<PatternTrackInfo>& list, const kv::GameObject* junction) {
    if (!junction) return -1;
    for (std::size_t i = 0; i < list.size(); ++i)
        if (list[i].trackChanger.get() == junction) return static_cast<int>(i);
    return -1;
}

// An endless junction to throw: an entry of one pattern's junction list.
struct PatternJunction {
    const std::vector<PatternTrackInfo>* list = nullptr;
    int index = 0;
};

// The junction an endless choice throws. The chain's current pattern is the
// one under the train in the random order, but the queued order never moves
// it on, so the zone's junction is looked for in every pattern; only when no
// pattern lists it does the counter walk the current pattern's list alone.
PatternJunction EndlessJunction(const kv::GameObject* zoneJunction, int counter) {
    PatternManager* chain = PatternManager::Instance();
    if (!chain) return {};
    PatternScript* current = chain->PatternAt(chain->currentPatternId);
    if (current) {
        if (int at = IndexOfJunction(current->_scrTrackChange, zoneJunction); at >= 0)
            return {&current->_scrTrackChange, at};
    }
    for (const kv::Ref<PatternScript>& ref : chain->Patterns) {
        PatternScript* p = ref.get();
        if (!p || p == current) continue;
        if (int at = IndexOfJunction(p->_scrTrackChange, zoneJunction); at >= 0)
            return {&p->_scrTrackChange, at};
    }
    if (!current || counter < 0 || counter >= static_cast<int>(current->_scrTrackChange.size()))
        return {};
    return {&current->_scrTrackChange, counter};
}

// The race's opponent exists and is driven by the game, not by a person.
bool OpponentIsComputerDriven() {
    const TrainMultiPlayerManager* race = TrainMultiPlayerManager::Instance();
    const kv::GameObject* opponent = race ? race->newPlayerObject2.get() : nullptr;
    if (!opponent) return false;
    for (const TrainCollisionMultiPlayerHandler* handler :
         opponent->GetComponentsInChildren<TrainCollisionMultiPlayerHandler>(true))
        if (handler->isAI) return true;
    return false;
}

// View button index -> camera view.
bool ViewOfIndex(int index, e_CAMERA_MODE* mode) {
    switch (index) {
        case 0:
            *mode = e_CAMERA_MODE::FreeHandView;
            return true;
        case 1:
            *mode = e_CAMERA_MODE::DriverView;
            return true;
        case 2:
            *mode = e_CAMERA_MODE::StationView;
            return true;
        case 3:
            *mode = e_CAMERA_MODE::TrainFullView;
            return true;
        case 10:
            *mode = e_CAMERA_MODE::CrashView;
            return true;
        default:
            return false;
    }
}

}  // namespace

// ---- driving input, speed readout, views ----------------------------------------

void GamePlayManager::TouchHandler() {
    OnAccelerometerSlider();
}

void GamePlayManager::OnAccelerometerSlider() {
    kv::Slider* slider = _gAccelSlider.get();
    if (isTutorialCompletePopUpShow || !slider || isReverse) return;
    if (IsInstructionAvlaiable && GlobalVariables::mInsState != e_INSTRUCTION_STATE::Accelration)
        return;
    f_DiffInSpeed = slider->value;
    // Backing up never takes a negative throttle from the slider.
    if (LevelEnabler::TrainDirection == -1 && slider->value <= 0) f_DiffInSpeed = 0;
    if (IsInstructionAvlaiable && f_DiffInSpeed > 0.5f)
        ChangeInstructionState(e_INSTRUCTION_STATE::Break);
}

void GamePlayManager::UpdatedSpeed() {
    TrainMovementScript* train = _trainMovementScript.get();
    if (!train) return;
    const float s = train->m_fTrainSpeed;
    SoundController* sound = SoundController::Instance();
    if (s >= 50 && !goingSpeed) {
        if (sound) sound->TrainFastSound();
        goingSpeed = true;
        goingSlow = false;
    } else if (s >= 1 && s <= 49 && !goingSlow) {
        if (sound) sound->TrainSlowSound();
        goingSlow = true;
        goingSpeed = false;
        crowdSnd = true;
    } else if (s <= 0 && crowdSnd) {
        crowdSnd = false;
        if (sound) sound->playTrainidle();
        goingSlow = false;
        goingSpeed = false;
    }
    const int whole = static_cast<int>(s);
    if (kv::Text* text = _gSpeed.get()) {
        if (LevelEnabler::TrainDirection == 1)
            text->text = std::to_string(whole);
        else
            text->text = "R" + std::to_string(whole);
        text->color = s > static_cast<float>(train->m_iSpeedLimiterValue) ? _cColorForWaringText
                                                                          : _cColorForNormalText;
    }
    // At rest in reverse: the reverse is complete and the train may back.
    if (LevelEnabler::TrainDirection != 1 && whole == 0) LevelEnabler::ReverseDone = true;
}

void GamePlayManager::OnDirectionChangeSlider() {
    if (isTutorialCompletePopUpShow || mDirectionToChange == eDIRECTION_TO_CHANGE::None) return;
    kv::Slider* slider = _gDirectionChangeSlider.get();
    if (!slider) return;
    if (slider->value > 0.1f)
        CalculateDirectionChange(eDIRECTION_TO_CHANGE::Right, false);
    else if (slider->value < -0.1f)
        CalculateDirectionChange(eDIRECTION_TO_CHANGE::Left, false);
}

void GamePlayManager::OnDirectionChnageSliderClick() {
    OnDirectionChangeSlider();
}

void GamePlayManager::CalculateDirectionChange(eDIRECTION_TO_CHANGE swipedDirection, bool fromAI) {
    if (swipedDirection != mDirectionToChange) return;
    if (!GlobalVariables::isMultiPlayerMode && levelManager::LevelMode) {
        // Career: throw the junction of this zone. The request stays pending;
        // throwing a thrown junction again changes nothing.
        if (kv::GameObject* junction = PathChanger_obj.get()) {
            if (TrackChangeHandler* points = junction->GetComponent<TrackChangeHandler>())
                points->OnChangeTrackClick();
            if (!junction->children().empty()) junction->children().front()->SetActive(false);
        }
        return;
    }
    if (GlobalVariables::isMultiPlayerMode) {
        // Race: each line's junctions in the order its train meets them. The
        // player's list bounds both walks, as the lines are laid alike; the
        // opponent's index is checked against its own list too.
        ThemesManager* theme = ThemesManager::Instance();
        if (!theme ||
            mi_DirectionChangeArrayVal >= static_cast<int>(theme->trackChangePlayer1.size()))
            return;
        if (!fromAI) {
            ThrowJunction(
                theme->trackChangePlayer1[static_cast<std::size_t>(mi_DirectionChangeArrayVal)]);
            ++mi_DirectionChangeArrayVal;
        } else if (OpponentIsComputerDriven() &&
                   mi_DirectionChangeArrayValAI <
                       static_cast<int>(theme->trackChangePlayer2.size())) {
            ThrowJunction(
                theme->trackChangePlayer2[static_cast<std::size_t>(mi_DirectionChangeArrayValAI)]);
            ++mi_DirectionChangeArrayValAI;
        }
        kv::Log::Info(std::string("--TrackChange Multiplayer Ai IsMaster--") +
                      theme->gameObject().name() + " FromAI??" + (fromAI ? "True" : "False") +
                      " swipedDirection:: " + DirectionName(swipedDirection));
        // The choice is made: the zone asks no more, for either train.
        mDirectionToChange = eDIRECTION_TO_CHANGE::None;
        return;
    }
    // Endless: the junctions of the pattern under the train, in the order
    // the train meets them. The counter names the next one; but the zone the
    // train is in names its own junction, and a junction the player let go
    // by must not take the choice meant for the one after it, so the zone's
    // junction wins when the pattern lists it. A pattern whose junctions are
    // all used up leaves the request pending until the zone is left.
    PatternJunction next = EndlessJunction(PathChanger_obj.get(), mi_DirectionChangeArrayVal);
    if (!next.list) return;
    ThrowJunction((*next.list)[static_cast<std::size_t>(next.index)].trackChanger.get());
    mi_DirectionChangeArrayVal = std::max(mi_DirectionChangeArrayVal, next.index + 1);
    mDirectionToChange = eDIRECTION_TO_CHANGE::None;
}

void GamePlayManager::ChangeAIDirection(eDIRECTION_TO_CHANGE dir) {
    kv::Log::Info(std::string("--:ChangeAIDirection:=") + DirectionName(dir));
    CalculateDirectionChange(dir, true);
}

void GamePlayManager::ResetDirectionChangeValue(eDIRECTION_TO_CHANGE changeInDirection) {
    mDirectionToChange = changeInDirection;
}

void GamePlayManager::RequestToResetDirectionChangeValue() {
    mi_DirectionChangeArrayVal = 0;
    if (PatternManager* chain = PatternManager::Instance()) chain->ApplySky(chain->nextPatternId);
}

void GamePlayManager::OnChangeCameraButtonClick() {
    if (isStaticCamera) return;  // a fixed-camera zone owns the view
    iCameraCurrentView += 1;
    if (iCameraCurrentView > 3) iCameraCurrentView = 0;
    e_CAMERA_MODE mode;
    if (ViewOfIndex(iCameraCurrentView, &mode)) GlobalVariables::mCameraMode = mode;
    RetargetCamera();
}

void GamePlayManager::SetCameraBasedOnTag(int tag) {
    iCameraCurrentView = tag;
    e_CAMERA_MODE mode;
    if (ViewOfIndex(tag, &mode)) GlobalVariables::mCameraMode = mode;
    RetargetCamera();
}

}  // namespace kovalane
