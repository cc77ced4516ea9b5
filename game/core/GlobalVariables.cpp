/*
 * Holds the game-wide run state, camera mode, level, train and scene settings with their starting
 * values, and registers them by name for reflection. They are plain statics shared across the
 * process. The run state also has a setter that logs each change with its reason, taking the state
 * names from the enum's own table.
 */
#include "game/core/GlobalVariables.h"

#include "engine/core/Log.h"
#include "engine/scene/Reflection.h"

namespace kovalane {

eGAME_STATE GlobalVariables::mGameState = eGAME_STATE::InitialDelay;
eCURRENT_SCENE GlobalVariables::mCurrentScene = eCURRENT_SCENE::GamePlay;
e_CAMERA_MODE GlobalVariables::mCameraMode = e_CAMERA_MODE::FreeHandView;
e_INSTRUCTION_TRIGGER GlobalVariables::mInsTrigger = e_INSTRUCTION_TRIGGER::NoTrigger;
e_INSTRUCTION_STATE GlobalVariables::mInsState = e_INSTRUCTION_STATE::NoInstruction;
e_INSTRUCTION_STATE GlobalVariables::mInsSubState = e_INSTRUCTION_STATE::CameraFreeHandMode;
std::string GlobalVariables::sSceneToBeLoaded = "GameUI";
std::string GlobalVariables::sSoundsString = "CheckForSounds";
std::string GlobalVariables::sTotalUnlockedLevels = "UnloackedLevelsCount";
int GlobalVariables::iNextLevelToUnlock = 0;
int GlobalVariables::iCurrentLevel = 1;
int GlobalVariables::iTotalLevels = 10;
// GameManager pads a shorter stored trains list up to this number. Raised to 8, it would give a
// stored list of seven an eighth "0" on load, while SetInitialValueToProfileStore would still
// write seven.
int GlobalVariables::iTotalTrainsAvalaiable = 7;
int GlobalVariables::i_CurrentTrainSelected = 0;
int GlobalVariables::iMenuEnableIndex = 0;
bool GlobalVariables::isMultiPlayerMode = false;
std::string GlobalVariables::sStarsGainedInEachLevel = "StarsGainedInEachLevel";
std::string GlobalVariables::loadScene = "FreeMode-Unlimited";
std::string GlobalVariables::_sSharingString = "DoneWithSharing";

namespace {
// Falls back to "?" when the enum has no table or the value has no name, so the log line never
// builds a string from a null pointer.
const char* StateName(eGAME_STATE state) {
    const auto* info = kv::EnumSlot<eGAME_STATE>::info;
    const char* name = info ? info->NameOf(static_cast<int>(state)) : nullptr;
    return name ? name : "?";
}
}  // namespace

// Sets the state without checking whether the step makes sense, and logs even when it stays the
// same. Going from 0 to 1 logs "run state: InitialDelay -> GamePlay" and the reason in brackets.
void GlobalVariables::SetRunState(eGAME_STATE to, std::string_view why) {
    // Saved before the assignment, or the log would show the new state on both sides.
    const eGAME_STATE from = mGameState;
    mGameState = to;
    kv::Log::Info(std::string("run state: ") + StateName(from) + " -> " + StateName(to) + " (" +
                  std::string(why) + ")");
}

// Registered below the definitions so that the snapshot holds the initial values.
KV_REGISTER_STATIC(GlobalVariables) {
    // A write straight to this field changes the run state without the log line SetRunState gives.
    t.StaticField("mGameState", &GlobalVariables::mGameState);
    t.StaticField("mCurrentScene", &GlobalVariables::mCurrentScene);
    t.StaticField("mCameraMode", &GlobalVariables::mCameraMode);
    t.StaticField("mInsTrigger", &GlobalVariables::mInsTrigger);
    t.StaticField("mInsState", &GlobalVariables::mInsState);
    t.StaticField("mInsSubState", &GlobalVariables::mInsSubState);
    t.StaticField("sSceneToBeLoaded", &GlobalVariables::sSceneToBeLoaded);
    t.StaticField("sSoundsString", &GlobalVariables::sSoundsString);
    t.StaticField("sTotalUnlockedLevels", &GlobalVariables::sTotalUnlockedLevels);
    t.StaticField("iNextLevelToUnlock", &GlobalVariables::iNextLevelToUnlock);
    t.StaticField("iCurrentLevel", &GlobalVariables::iCurrentLevel);
    t.StaticField("iTotalLevels", &GlobalVariables::iTotalLevels);
    t.StaticField("iTotalTrainsAvalaiable", &GlobalVariables::iTotalTrainsAvalaiable);
    t.StaticField("i_CurrentTrainSelected", &GlobalVariables::i_CurrentTrainSelected);
    t.StaticField("iMenuEnableIndex", &GlobalVariables::iMenuEnableIndex);
    t.StaticField("isMultiPlayerMode", &GlobalVariables::isMultiPlayerMode);
    t.StaticField("sStarsGainedInEachLevel", &GlobalVariables::sStarsGainedInEachLevel);
    t.StaticField("loadScene", &GlobalVariables::loadScene);
    t.StaticField("_sSharingString", &GlobalVariables::_sSharingString);
}

}  // namespace kovalane
