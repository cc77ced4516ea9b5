/*
 * Gives components a common vocabulary for game phases, menu pages, cameras, triggers,
 * instructions and directions. The enums are scoped and based on int, so a stored number needs an
 * explicit cast in either direction and two enums can't be mixed by accident. Numbering starts at
 * 0 without gaps, which makes a zeroed field a valid member, though not necessarily a neutral one.
 * The name table in Enumerations.cpp repeats these values and has to change along with them.
 */
#pragma once
// Every enumeration the game shares, with the numbers components store and
// pass around as plain ints. The numbers are part of the saved state and of
// the commands between components: never renumber them.

namespace kovalane {

// None is the last value, 12, so a zeroed field reads as InitialDelay.
enum class eGAME_STATE : int {
    InitialDelay = 0,
    GamePlay = 1,
    LevelComplete = 2,
    LevelFailed = 3,
    Pause = 4,
    Station = 5,
    Crash = 6,
    Instruction = 7,
    ExitPopUp = 8,
    Share = 9,
    Rate = 10,
    searchMultiplay = 11,
    None = 12,
};

// The key type of the GameStates callback table. It is unrelated to eGAME_STATE: 4 is
// TRAIN_SELECTION here and Pause there.
enum class GAME_STATE : int {
    MAIN_MENU = 0,
    LOADING_PAGE = 1,
    STORE_PAGE = 2,
    SETTINGS_PAGE = 3,
    TRAIN_SELECTION = 4,
    MODE_SELECTION = 5,
    INGAME = 6,
    PAUSE_PAGE = 7,
    LEVEL_FAIL = 8,
    LEVEL_COMPLETE = 9,
};

enum class eCURRENT_SCENE : int { Menu = 0, TrainSelection = 1, LevelSelection = 2, GamePlay = 3 };

// Casting through int to CAMERA_MODE changes the meaning: StationView is 3 here, and 3 there is
// InitialView.
enum class e_CAMERA_MODE : int {
    InitialView = 0,
    FreeHandView = 1,
    DriverView = 2,
    StationView = 3,
    CrashView = 4,
    LevelCompleteView = 5,
    BridgeView_1 = 6,
    TrainFullView = 7,
    FrontView = 8,
    BridgeView_2 = 9,
};

enum class eTRIGGER_STATE : int {
    None = 0,
    SpeedLimiter = 1,
    Horn = 2,
    HornGateClose = 3,
    DirectionChangeEnable = 4,
    StationStop = 5,
    DirectionChangeDisable = 6,
    AITrainStart = 7,
    AICarStart = 8,
    TrainSignalAlert = 9,
    TrainSignalAlertExit = 10,
    LeftTrainStationTrigger = 11,
    RightTrainStationTrigger = 12,
    StaticCameraEntry = 13,
    StaticCameraExit = 14,
    TunnelStaticCameraEntry = 15,
    TunnelStaticCameraExit = 16,
    TrainSignalAlertMP = 17,
    TrainSignalAlertExitMP = 18,
};

enum class e_TRAIN_SIGNAL : int { Red = 0, Green = 1, Yellow = 2 };

enum class eDIRECTION_TO_CHANGE : int { None = 0, Left = 1, Right = 2 };

enum class e_INSTRUCTION_STATE : int {
    NoInstruction = 0,
    Accelration = 1,
    Break = 2,
    CameraButton = 3,
    CameraFreeHandMode = 4,
    CameraDriverMode = 5,
    Horn = 6,
    ChangeDirection_Left = 7,
    ChangeDirection_Right = 8,
    Speed = 9,
    XpPoints = 10,
    TimeForLevels = 11,
    SpeedLimit = 12,
    ChangeDirection = 13,
    Signals = 14,
    Reverse = 15,
};

// The neutral value is NoTrigger at 6; a field left at 0 means SpeedTrigger.
enum class e_INSTRUCTION_TRIGGER : int {
    SpeedTrigger = 0,
    ChangeDirectionLeft_Trigger = 1,
    ChangeDirectionRight_Trigger = 2,
    HornTrigger = 3,
    StationStopTrigger = 4,
    AITrainSignalTrigger = 5,
    NoTrigger = 6,
};

enum class ePATTERN_GENERATION : int { Random = 0, Queue = 1, levels = 2 };

// Only CrashView (4) and LevelCompleteView (5) have the same number as in e_CAMERA_MODE.
enum class CAMERA_MODE : int {
    FreeHand = 0,
    DriverView = 1,
    StationView = 2,
    InitialView = 3,
    CrashView = 4,
    LevelCompleteView = 5,
};

enum class eMOVE_MODE : int { Up = 0, Down = 1, Left = 2, Right = 3 };
enum class eMovementDirection : int { Up = 0, Down = 1, Left = 2, Right = 3 };
enum class CURRENT_AXIS : int { X_AXIS = 0, Y_AXIS = 1, Z_AXIS = 2 };
enum class Stretch : int { Horizontal = 0, Vertical = 1, Both = 2, SpriteObject = 3 };
enum class PATH_EVENT : int { ON_COMPLETE = 0, LOOP = 1, ONCE = 2, REMOVE = 3 };

}  // namespace kovalane
