#pragma once
// Every enumeration the game shares, with the numbers components store and
// pass around as plain ints. The numbers are part of the saved state and of
// the commands between components: never renumber them. KV_ENUM declares each
// one with the table of its names (engine/core/EnumTable.h); Enumerations.cpp
// registers them, so content can write "GamePlay" as well as 1.

#include "engine/core/EnumTable.h"

namespace kovalane {

KV_ENUM(eGAME_STATE, InitialDelay = 0, GamePlay = 1, LevelComplete = 2, LevelFailed = 3, Pause = 4,
        Station = 5, Crash = 6, Instruction = 7, ExitPopUp = 8, Share = 9, Rate = 10,
        searchMultiplay = 11, None = 12);

KV_ENUM(GAME_STATE, MAIN_MENU = 0, LOADING_PAGE = 1, STORE_PAGE = 2, SETTINGS_PAGE = 3,
        TRAIN_SELECTION = 4, MODE_SELECTION = 5, INGAME = 6, PAUSE_PAGE = 7, LEVEL_FAIL = 8,
        LEVEL_COMPLETE = 9);

KV_ENUM(eCURRENT_SCENE, Menu = 0, TrainSelection = 1, LevelSelection = 2, GamePlay = 3);

KV_ENUM(e_CAMERA_MODE, InitialView = 0, FreeHandView = 1, DriverView = 2, StationView = 3,
        CrashView = 4, LevelCompleteView = 5, BridgeView_1 = 6, TrainFullView = 7, FrontView = 8,
        BridgeView_2 = 9);

KV_ENUM(eTRIGGER_STATE, None = 0, SpeedLimiter = 1, Horn = 2, HornGateClose = 3,
        DirectionChangeEnable = 4, StationStop = 5, DirectionChangeDisable = 6, AITrainStart = 7,
        AICarStart = 8, TrainSignalAlert = 9, TrainSignalAlertExit = 10,
        LeftTrainStationTrigger = 11, RightTrainStationTrigger = 12, StaticCameraEntry = 13,
        StaticCameraExit = 14, TunnelStaticCameraEntry = 15, TunnelStaticCameraExit = 16,
        TrainSignalAlertMP = 17, TrainSignalAlertExitMP = 18);

KV_ENUM(e_TRAIN_SIGNAL, Red = 0, Green = 1, Yellow = 2);

KV_ENUM(eDIRECTION_TO_CHANGE, None = 0, Left = 1, Right = 2);

KV_ENUM(e_INSTRUCTION_STATE, NoInstruction = 0, Accelration = 1, Break = 2, CameraButton = 3,
        CameraFreeHandMode = 4, CameraDriverMode = 5, Horn = 6, ChangeDirection_Left = 7,
        ChangeDirection_Right = 8, Speed = 9, XpPoints = 10, TimeForLevels = 11, SpeedLimit = 12,
        ChangeDirection = 13, Signals = 14, Reverse = 15);

KV_ENUM(e_INSTRUCTION_TRIGGER, SpeedTrigger = 0, ChangeDirectionLeft_Trigger = 1,
        ChangeDirectionRight_Trigger = 2, HornTrigger = 3, StationStopTrigger = 4,
        AITrainSignalTrigger = 5, NoTrigger = 6);

KV_ENUM(ePATTERN_GENERATION, Random = 0, Queue = 1, levels = 2);

KV_ENUM(CAMERA_MODE, FreeHand = 0, DriverView = 1, StationView = 2, InitialView = 3, CrashView = 4,
        LevelCompleteView = 5);

KV_ENUM(eMOVE_MODE, Up = 0, Down = 1, Left = 2, Right = 3);
KV_ENUM(eMovementDirection, Up = 0, Down = 1, Left = 2, Right = 3);
KV_ENUM(CURRENT_AXIS, X_AXIS = 0, Y_AXIS = 1, Z_AXIS = 2);
KV_ENUM(Stretch, Horizontal = 0, Vertical = 1, Both = 2, SpriteObject = 3);
KV_ENUM(PATH_EVENT, ON_COMPLETE = 0, LOOP = 1, ONCE = 2, REMOVE = 3);

}  // namespace kovalane
