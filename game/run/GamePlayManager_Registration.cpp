// The run controller's registration: every field and every operation the
// scenes, the scenarios, deferred calls (Invoke) and the counters reach by
// name.
//
// What it is for: one place to see the run controller's registered names.
// What it never does: hold behaviour; the operations live in the
// GamePlayManager_*.cpp files by role.

#include "engine/physics/Rigidbody.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Reflection.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/run/ButtonAnims.h"
#include "game/run/GamePlayManager.h"
#include "game/run/LevelData.h"
#include "game/train/TrainMovementScript.h"

namespace kovalane {

// Binds string names to the run controller's static fields, instance fields and member functions,
// so that callers holding only a name can reach them. Each entry pairs a quoted key with a member
// pointer: the compiler checks the pointer, but nothing checks the key against the member, so
// renaming one without the other still builds. Odd spellings in the keys are therefore part of
// what callers must match. No game logic runs here; the one piece of behaviour is the reset
// handler at the end, which clears the shared instance.
KV_REGISTER_COMPONENT(GamePlayManager) {
    // With goingSpeed this forms a latch that lets UpdatedSpeed start a running sound once per
    // change instead of every frame. At 55 the fast sound starts; at 49.5 neither branch matches
    // and the latch holds; at 48 the slow sound starts and the two flags swap. Being static, the
    // flags belong to the class, not to one controller.
    t.StaticField("goingSlow", &GamePlayManager::goingSlow);
    t.StaticField("goingSpeed", &GamePlayManager::goingSpeed);
    // Arms the idle sound: UpdatedSpeed sets it when the slow range is entered and clears it on
    // reaching zero, so a train standing still triggers the idle sound once rather than every
    // frame.
    t.StaticField("crowdSnd", &GamePlayManager::crowdSnd);
    t.StaticField("normalDirectionDuration", &GamePlayManager::normalDirectionDuration);
    t.StaticField("InPlayArea", &GamePlayManager::InPlayArea);
    // Holds the throttle last taken from the slider. OnAccelerometerSlider leaves it untouched
    // when it returns early, so the old value persists through a blocked frame. With
    // TrainDirection at -1, a slider value of -0.4 is stored as 0.
    t.Field("f_DiffInSpeed", &GamePlayManager::f_DiffInSpeed);
    t.Field("f_DiffInSpeed_AI", &GamePlayManager::f_DiffInSpeed_AI);
    t.Field("_gSpeed", &GamePlayManager::_gSpeed);
    t.Field("_WarningText", &GamePlayManager::_WarningText);
    t.Field("_SpeedLimitText", &GamePlayManager::_SpeedLimitText);
    t.Field("crashResetAlertText", &GamePlayManager::crashResetAlertText);
    t.Field("_StopsText", &GamePlayManager::_StopsText);
    t.Field("_SoundImgs", &GamePlayManager::_SoundImgs);
    t.Field("_cColorForNormalText", &GamePlayManager::_cColorForNormalText);
    // Used for the speed text only when the speed is strictly above the train's limit. The
    // comparison uses the unrounded speed while the text is cut to a whole number, so with a limit
    // of 40 a speed of 40.5 reads "40" in this colour.
    t.Field("_cColorForWaringText", &GamePlayManager::_cColorForWaringText);
    t.Field("_gAccelSlider", &GamePlayManager::_gAccelSlider);
    // Read with a dead zone: values from -0.1 to 0.1 choose nothing, above that means Right and
    // below it Left. The slider is consulted only while a direction is pending.
    t.Field("_gDirectionChangeSlider", &GamePlayManager::_gDirectionChangeSlider);
    t.Field("_scrLevelData", &GamePlayManager::_scrLevelData);
    t.Field("mb_IsStationLeftSide", &GamePlayManager::mb_IsStationLeftSide);
    t.Field("isLightsOn", &GamePlayManager::isLightsOn);
    t.Field("_SoundBtn", &GamePlayManager::_SoundBtn);
    t.Field("InGameCoins", &GamePlayManager::InGameCoins);
    t.Field("InGameDistance", &GamePlayManager::InGameDistance);
    t.Field("_LC_S1", &GamePlayManager::_LC_S1);
    t.Field("_LC_S2", &GamePlayManager::_LC_S2);
    t.Field("_LC_S3", &GamePlayManager::_LC_S3);
    t.Field("_LC_XP", &GamePlayManager::_LC_XP);
    t.Field("dollerbutton", &GamePlayManager::dollerbutton);
    t.Field("ResumeImage", &GamePlayManager::ResumeImage);
    t.Field("mb_IsBreak", &GamePlayManager::mb_IsBreak);
    t.Field("mb_IsAIBreak", &GamePlayManager::mb_IsAIBreak);
    // While this is true the throttle slider is ignored and f_DiffInSpeed keeps its last value. It
    // is separate from LevelEnabler::TrainDirection, which decides the "R" prefix and the lower
    // bound of the throttle.
    t.Field("isReverse", &GamePlayManager::isReverse);
    t.Field("isTutorialCompletePopUpShow", &GamePlayManager::isTutorialCompletePopUpShow);
    // The view button steps this through 0 to 3 and wraps to 0. SetCameraBasedOnTag may store a
    // value outside that range, such as 10 for the crash view; the next button press then makes it
    // 11, which wraps to 0.
    t.Field("iCameraCurrentView", &GamePlayManager::iCameraCurrentView);
    t.Field("_trainMovementScript", &GamePlayManager::_trainMovementScript);
    t.Field("OnWarningTextYPosition", &GamePlayManager::OnWarningTextYPosition);
    t.Field("mb_HornEnabled", &GamePlayManager::mb_HornEnabled);
    // The direction the current zone is waiting for; None means no choice is pending. A swipe
    // counts only if it equals this value. A race choice or an endless throw sets it back to None,
    // while the career leaves it pending after the throw.
    t.Field("mDirectionToChange", &GamePlayManager::mDirectionToChange);
    // Index of the player's next junction in a race, or of the next one in the current endless
    // pattern. An endless throw raises it past the junction used and never lowers it: with the
    // counter at 0 and the zone's junction at index 2, it becomes 3.
    t.Field("mi_DirectionChangeArrayVal", &GamePlayManager::mi_DirectionChangeArrayVal);
    // Counts the computer opponent's throws separately from the player's. Both this index and the
    // player's must be inside their own lists before the opponent's junction is thrown, so once
    // the player's counter reaches the end of its list, the opponent's choices stop too.
    t.Field("mi_DirectionChangeArrayValAI", &GamePlayManager::mi_DirectionChangeArrayValAI);
    // The junction object of the zone the train is in. The career throws it directly, and nothing
    // is thrown when it is null. The endless line looks it up by identity in the pattern lists and
    // falls back on the counter when it is null or unlisted; the race does not use it.
    t.Field("PathChanger_obj", &GamePlayManager::PathChanger_obj);
    // Blocks the view button before the view index moves, so presses made while it is set are not
    // counted. SetCameraBasedOnTag does not check it and can still change the view.
    t.Field("isStaticCamera", &GamePlayManager::isStaticCamera);
    t.Field("isTrainOnTunnel", &GamePlayManager::isTrainOnTunnel);
    t.Field("cameraOldTag", &GamePlayManager::cameraOldTag);
    t.Field("levelCrashed", &GamePlayManager::levelCrashed);
    t.Field("fillamount", &GamePlayManager::fillamount);
    t.Field("coinsColledted", &GamePlayManager::coinsColledted);
    t.Field("mf_TimerToCalculateXP", &GamePlayManager::mf_TimerToCalculateXP);
    t.Field("mf_TimerTargetToCalculateXP", &GamePlayManager::mf_TimerTargetToCalculateXP);
    t.Field("mi_XPPoint", &GamePlayManager::mi_XPPoint);
    t.Field("_XPText", &GamePlayManager::_XPText);
    t.Field("_KMText", &GamePlayManager::_KMText);
    t.Field("_rateText", &GamePlayManager::_rateText);
    t.Field("_shareText", &GamePlayManager::_shareText);
    t.Field("requiredXP1", &GamePlayManager::requiredXP1);
    t.Field("requiredXP2", &GamePlayManager::requiredXP2);
    t.Field("requiredXP3", &GamePlayManager::requiredXP3);
    t.Field("unlockedStars", &GamePlayManager::unlockedStars);
    t.Field("previousStarsCount", &GamePlayManager::previousStarsCount);
    t.Field("_star1", &GamePlayManager::_star1);
    t.Field("_star2", &GamePlayManager::_star2);
    t.Field("_star3", &GamePlayManager::_star3);
    t.Field("_GamePlayUI", &GamePlayManager::_GamePlayUI);
    t.Field("_ServerSearchingUI", &GamePlayManager::_ServerSearchingUI);
    t.Field("_MapUI", &GamePlayManager::_MapUI);
    t.Field("_LevelComplete", &GamePlayManager::_LevelComplete);
    t.Field("_LevelFailed", &GamePlayManager::_LevelFailed);
    t.Field("_LevelCrashed", &GamePlayManager::_LevelCrashed);
    t.Field("_Pause", &GamePlayManager::_Pause);
    t.Field("_TutorialComplete", &GamePlayManager::_TutorialComplete);
    t.Field("_ExitPopUp", &GamePlayManager::_ExitPopUp);
    t.Field("_RatePopUp", &GamePlayManager::_RatePopUp);
    t.Field("_SharePopUp", &GamePlayManager::_SharePopUp);
    t.Field("_LF_Title", &GamePlayManager::_LF_Title);
    t.Field("_LC_Rewards", &GamePlayManager::_LC_Rewards);
    t.Field("_LC_Distance", &GamePlayManager::_LC_Distance);
    t.Field("_LF_Coins", &GamePlayManager::_LF_Coins);
    t.Field("_LF_Distance", &GamePlayManager::_LF_Distance);
    t.Field("_LF_TotalCoins", &GamePlayManager::_LF_TotalCoins);
    t.Field("_LC_TotalCoins", &GamePlayManager::_LC_TotalCoins);
    t.Field("mb_isLevelWin", &GamePlayManager::mb_isLevelWin);
    t.Field("mb_isTimeUp", &GamePlayManager::mb_isTimeUp);
    t.Field("allrigidBodies", &GamePlayManager::allrigidBodies);
    t.Field("selectedBodies", &GamePlayManager::selectedBodies);
    t.Field("_ExitState", &GamePlayManager::_ExitState);
    // While set, the throttle slider is read only in the Accelration instruction step. A throttle
    // above 0.5 in that step moves the instructions on to Break; exactly 0.5 does not.
    t.Field("IsInstructionAvlaiable", &GamePlayManager::IsInstructionAvlaiable);

    t.Method("StartGamePlayAfterInitialCameraPos",
             &GamePlayManager::StartGamePlayAfterInitialCameraPos);
    t.Method("CheckSoundImage", &GamePlayManager::CheckSoundImage);
    t.Method("OnRetryClick", &GamePlayManager::OnRetryClick);
    t.Method("OnNextClick", &GamePlayManager::OnNextClick);
    t.Method("OnHomeClick", &GamePlayManager::OnHomeClick);
    t.Method("OnHomeworldClick", &GamePlayManager::OnHomeworldClick);
    t.Method("Loadgamefromtutorial", &GamePlayManager::Loadgamefromtutorial);
    t.Method("OnNextLevelClick", &GamePlayManager::OnNextLevelClick);
    t.Method("ieRequestToLoadScene", &GamePlayManager::ieRequestToLoadScene);
    t.Method("TouchHandler", &GamePlayManager::TouchHandler);
    t.Method("OnAccelerometerSlider", &GamePlayManager::OnAccelerometerSlider);
    // Does more than refresh the text: when TrainDirection is not 1 and the speed truncates to 0,
    // it also sets LevelEnabler::ReverseDone. A speed of 0.9 already counts as 0 here, so
    // completing a reverse depends on this call still being made.
    t.Method("UpdatedSpeed", &GamePlayManager::UpdatedSpeed);
    t.Method("OnDirectionChangeSlider", &GamePlayManager::OnDirectionChangeSlider);
    t.Method("OnDirectionChnageSliderClick", &GamePlayManager::OnDirectionChnageSliderClick);
    // Takes the swiped direction and whether the choice comes from the AI. The second argument
    // matters only in a race, where it selects the opponent's junction list and counter; the
    // career and endless branches ignore it.
    t.Method("CalculateDirectionChange", &GamePlayManager::CalculateDirectionChange);
    t.Method("ChangeAIDirection", &GamePlayManager::ChangeAIDirection);
    // Stores whatever direction it is given, so it arms a choice with Left or Right as well as
    // clearing one with None. The junction counters are left alone.
    t.Method("ResetDirectionChangeValue", &GamePlayManager::ResetDirectionChangeValue);
    // Sets only the player's junction counter to 0; the pending direction and the opponent's
    // counter keep their values. It also applies the sky of the chain's next pattern, so calling
    // it merely to restart the count has a visible effect.
    t.Method("RequestToResetDirectionChangeValue",
             &GamePlayManager::RequestToResetDirectionChangeValue);
    t.Method("OnChangeCameraButtonClick", &GamePlayManager::OnChangeCameraButtonClick);
    // A tag with no matching view, such as 7, is still stored as the view index, but the camera
    // mode stays as it was. The camera is retargeted in either case.
    t.Method("SetCameraBasedOnTag", &GamePlayManager::SetCameraBasedOnTag);
    t.Method("SetSpeedLimit", &GamePlayManager::SetSpeedLimit);
    t.Method("disableWaringingText", &GamePlayManager::disableWaringingText);
    t.Method("ChangeInstructionState", &GamePlayManager::ChangeInstructionState);
    t.Method("OnHornClick", &GamePlayManager::OnHornClick);
    t.Method("OnStationStop", &GamePlayManager::OnStationStop);
    t.Method("OnUpdatedXPValues", &GamePlayManager::OnUpdatedXPValues);
    t.Method("OnLevelFailed", &GamePlayManager::OnLevelFailed);
    t.Method("OnResetHornBool", &GamePlayManager::OnResetHornBool);
    t.Method("OnSignalBroke", &GamePlayManager::OnSignalBroke);
    t.Method("OnSignalBrokeMP", &GamePlayManager::OnSignalBrokeMP);
    t.Method("OnTunnelEnterTrain", &GamePlayManager::OnTunnelEnterTrain);
    t.Method("OnStaticCameraExit", &GamePlayManager::OnStaticCameraExit);
    t.Method("OnLevelCrashed", &GamePlayManager::OnLevelCrashed);
    t.Method("StartCountDown", &GamePlayManager::StartCountDown);
    t.Method("SetInstructionVisibleOnTrigger", &GamePlayManager::SetInstructionVisibleOnTrigger);
    t.Method("OnButtonClick", &GamePlayManager::OnButtonClick);
    t.Method("SetWarningText", &GamePlayManager::SetWarningText);
    t.Method("OnStationReacheStartAniamtion", &GamePlayManager::OnStationReacheStartAniamtion);
    t.Method("VWatchedContinue", &GamePlayManager::VWatchedContinue);
    t.Method("StopTrainImediatly", &GamePlayManager::StopTrainImediatly);
    t.Method("TakeReverseDirection", &GamePlayManager::TakeReverseDirection);
    t.Method("ChangeToNormalDirection", &GamePlayManager::ChangeToNormalDirection);
    t.Method("freezeRigidBodies", &GamePlayManager::freezeRigidBodies);
    t.Method("UnFreezeRigidBodies", &GamePlayManager::UnFreezeRigidBodies);
    t.Method("calculateStarsCountInUpdate", &GamePlayManager::calculateStarsCountInUpdate);
    t.Method("CheckForLevelComplete", &GamePlayManager::CheckForLevelComplete);
    t.Method("GoAgain", &GamePlayManager::GoAgain);
    t.Method("Levels_LevelCompleted", &GamePlayManager::Levels_LevelCompleted);
    t.Method("calculateStarsAndCoins_levels", &GamePlayManager::calculateStarsAndCoins_levels);
    t.Method("SetXPandStarsCount", &GamePlayManager::SetXPandStarsCount);
    t.Method("OnLevelCompleted", &GamePlayManager::OnLevelCompleted);
    t.Method("calculateStarsAndCoinsGained", &GamePlayManager::calculateStarsAndCoinsGained);
    t.Method("EnabledLevelCompletePopUp", &GamePlayManager::EnabledLevelCompletePopUp);
    t.Method("OnUpdateTotalCoin", &GamePlayManager::OnUpdateTotalCoin);
    t.Method("OnUpdateTotalCoinLC", &GamePlayManager::OnUpdateTotalCoinLC);
    t.Method("OnUpdateInGame", &GamePlayManager::OnUpdateInGame);
    t.Method("OnUpdateDistance", &GamePlayManager::OnUpdateDistance);
    // Repeats the key of the OnButtonClick method entry above, so a rename has to change both
    // strings.
    t.CommandDispatcher("OnButtonClick");
    t.Method("EnablePausePopUp", &GamePlayManager::EnablePausePopUp);
    t.Method("OnPauseClick", &GamePlayManager::OnPauseClick);
    t.Method("SetDelayOnPause", &GamePlayManager::SetDelayOnPause);
    t.Method("ClosePausePopUp", &GamePlayManager::ClosePausePopUp);
    t.Method("OnShowExitPopUp", &GamePlayManager::OnShowExitPopUp);
    t.Method("makedelaypause", &GamePlayManager::makedelaypause);
    t.Method("CloseExit", &GamePlayManager::CloseExit);
    t.Method("OnPlayOnClick", &GamePlayManager::OnPlayOnClick);
    t.Method("ShowFailRef", &GamePlayManager::ShowFailRef);
    t.Method("OnExitClick", &GamePlayManager::OnExitClick);
    t.Method("CheckForRateOrSharePopUp", &GamePlayManager::CheckForRateOrSharePopUp);
    t.Method("RequestToCheckShareRatePopUp", &GamePlayManager::RequestToCheckShareRatePopUp);
    t.Method("OnSharePopUp", &GamePlayManager::OnSharePopUp);
    t.Method("OnShowRatePopUp", &GamePlayManager::OnShowRatePopUp);
    t.Method("CloseRatePopUp", &GamePlayManager::CloseRatePopUp);
    t.Method("OnRateClick", &GamePlayManager::OnRateClick);
    t.Method("OnCancelRateClick", &GamePlayManager::OnCancelRateClick);
    t.Method("OnLaterClick", &GamePlayManager::OnLaterClick);
    t.Method("OnShareButtonInPopUpClick", &GamePlayManager::OnShareButtonInPopUpClick);
    t.Method("OnShareCancelClick", &GamePlayManager::OnShareCancelClick);
    t.Method("OnInstructionOkButtonClick", &GamePlayManager::OnInstructionOkButtonClick);
    t.Method("OnBackCommand", &GamePlayManager::OnBackCommand);
    t.Method("ShowTutorialComplete", &GamePlayManager::ShowTutorialComplete);
    t.Method("EnableLevelFailedPopUp", &GamePlayManager::EnableLevelFailedPopUp);
    // Internal steps a tester may call too; objects come as paths.
    t.Method("SetVisibleLayer", &GamePlayManager::SetVisibleLayer);
    t.Method("SetInviisbleLayer", &GamePlayManager::SetInviisbleLayer);
    t.Method("RequestToCounter", &GamePlayManager::RequestToCounter);
    t.Method("OnStaticCameraEntry", &GamePlayManager::OnStaticCameraEntry);
    t.Method("Completfun", &GamePlayManager::Completfun);
    t.Method("deletechars", &GamePlayManager::deletechars);
    // Drops the static instance pointer so that it does not carry over a reset. The sound latches
    // and other static fields registered at the top are not assigned here.
    t.OnReset([] { GamePlayManager::SetInstance(nullptr); });
}

}  // namespace kovalane
