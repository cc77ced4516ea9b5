#pragma once
// The game's shared blackboard: state that outlives a scene (the chosen
// level, train and mode, the menu page to open next) and the run state that
// several gameplay components read and write every frame. Loading a scene
// never resets it; only a new process (or a test's fresh game) does.

#include <string>
#include <string_view>

#include "game/core/Enumerations.h"

namespace kovalane {

class GlobalVariables {
public:
    GlobalVariables() = delete;

    /// The run state. Read it freely; write it only through SetRunState.
    static eGAME_STATE mGameState;
    static eCURRENT_SCENE mCurrentScene;
    static e_CAMERA_MODE mCameraMode;
    static e_INSTRUCTION_TRIGGER mInsTrigger;
    static e_INSTRUCTION_STATE mInsState;
    static e_INSTRUCTION_STATE mInsSubState;
    static std::string sSceneToBeLoaded;
    static std::string sSoundsString;
    static std::string sTotalUnlockedLevels;
    static int iNextLevelToUnlock;
    static int iCurrentLevel;
    static int iTotalLevels;
    static int iTotalTrainsAvalaiable;
    static int i_CurrentTrainSelected;
    static int iMenuEnableIndex;
    static bool isMultiPlayerMode;
    static std::string sStarsGainedInEachLevel;
    static std::string loadScene;
    static std::string _sSharingString;

    /// The one way the game changes the run state: writes it and logs the
    /// transition as "run state: From -> To (why)", so a run's log reads as
    /// the story of its states.
    static void SetRunState(eGAME_STATE to, std::string_view why);
};

}  // namespace kovalane
