#pragma once
// The run controller of every gameplay scene. Its object is inactive until
// the spawner has put the train in place; then its creation step sets up the
// run. Every frame it reads the throttle and junction sliders, publishes the
// throttle and brake the train reads, shows the speed and picks the running
// sound. The track's reports, scoring, pop-ups and the tutorial flow are
// operations on this class too, each role in its own GamePlayManager_*.cpp.

#include <array>
#include <string>
#include <vector>

#include "engine/core/Forward.h"
#include "engine/core/Math.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/time/Routine.h"
#include "game/core/Enumerations.h"
#include "game/run/SpriteFace.h"

namespace kv {
template <class T>
class TypeBuilder;
}  // namespace kv

namespace kovalane {

class ButtonAnims;
class LevelData;
class PatternScript;
class TrainMovementScript;

class GamePlayManager : public kv::Component {
public:
    /// The run controller of the loaded scene; searched again after a load.
    static GamePlayManager* Instance();
    static void SetInstance(GamePlayManager* manager);

    // Which running sound was started last. Process-wide on purpose: they are
    // not reset between runs, so a new run does not replay a sound already heard.
    static bool goingSlow;
    static bool goingSpeed;
    static bool crowdSnd;
    /// Seconds the train backs away after a crash continue; collisions change it.
    static int normalDirectionDuration;
    /// The exit pop-up was opened during play.
    static bool InPlayArea;

    float f_DiffInSpeed = 0;
    float f_DiffInSpeed_AI = 0;
    kv::Ref<kv::Text> _gSpeed;
    kv::Ref<kv::Text> _WarningText;
    kv::Ref<kv::Text> _SpeedLimitText;
    kv::Ref<kv::Text> crashResetAlertText;
    kv::Ref<kv::Text> _StopsText;
    std::array<SpriteFace, 2> _SoundImgs{};  // 0 sound on, 1 muted
    kv::Color _cColorForNormalText{1, 1, 1, 1};
    kv::Color _cColorForWaringText{1, 0, 0, 1};
    kv::Ref<kv::Slider> _gAccelSlider;
    kv::Ref<kv::Slider> _gDirectionChangeSlider;
    kv::Ref<LevelData> _scrLevelData;
    bool mb_IsStationLeftSide = true;
    bool isLightsOn = false;
    kv::Ref<kv::Image> _SoundBtn;
    int InGameCoins = 0;
    float InGameDistance = 0;
    kv::Ref<kv::GameObject> _LC_S1;
    kv::Ref<kv::GameObject> _LC_S2;
    kv::Ref<kv::GameObject> _LC_S3;
    kv::Ref<kv::GameObject> _LC_XP;
    kv::Ref<kv::GameObject> dollerbutton;
    kv::Ref<kv::Image> ResumeImage;
    bool mb_IsBreak = false;
    bool mb_IsAIBreak = false;
    bool isReverse = false;
    bool isTutorialCompletePopUpShow = false;
    int iCameraCurrentView = 0;
    kv::Ref<TrainMovementScript> _trainMovementScript;
    float OnWarningTextYPosition = 0;
    bool mb_HornEnabled = false;
    eDIRECTION_TO_CHANGE mDirectionToChange = eDIRECTION_TO_CHANGE::None;
    int mi_DirectionChangeArrayVal = 0;
    int mi_DirectionChangeArrayValAI = 0;
    kv::Ref<kv::GameObject> PathChanger_obj;
    bool isStaticCamera = false;
    bool isTrainOnTunnel = false;
    int cameraOldTag = 0;
    bool levelCrashed = false;
    float fillamount = 100;
    int coinsColledted = 0;
    float mf_TimerToCalculateXP = 0;
    float mf_TimerTargetToCalculateXP = 1;
    int mi_XPPoint = 0;
    kv::Ref<kv::Text> _XPText;
    kv::Ref<kv::Text> _KMText;
    kv::Ref<kv::Text> _rateText;
    kv::Ref<kv::Text> _shareText;
    int requiredXP1 = 0;
    int requiredXP2 = 0;
    int requiredXP3 = 0;
    int unlockedStars = 0;
    int previousStarsCount = 0;
    kv::Ref<kv::GameObject> _star1;
    kv::Ref<kv::GameObject> _star2;
    kv::Ref<kv::GameObject> _star3;
    kv::Ref<kv::Transform> _GamePlayUI;
    kv::Ref<kv::Transform> _ServerSearchingUI;
    kv::Ref<kv::Transform> _MapUI;
    kv::Ref<ButtonAnims> _LevelComplete;
    kv::Ref<ButtonAnims> _LevelFailed;
    kv::Ref<ButtonAnims> _LevelCrashed;
    kv::Ref<ButtonAnims> _Pause;
    kv::Ref<ButtonAnims> _TutorialComplete;
    kv::Ref<ButtonAnims> _ExitPopUp;
    kv::Ref<ButtonAnims> _RatePopUp;
    kv::Ref<ButtonAnims> _SharePopUp;
    kv::Ref<kv::GameObject> _LF_Title;
    // The result pop-ups' titles and the line under each that says why the
    // run ended (found by name; the scene's static titles stand without them).
    kv::Ref<kv::GameObject> _LC_Heading;
    kv::Ref<kv::GameObject> _LF_Heading;
    kv::Ref<kv::GameObject> _LC_Reason;
    kv::Ref<kv::GameObject> _LF_Reason;
    /// Why the race rules decided the race (RunEnding.h's verdicts), handed
    /// over with the verdict for the result's title.
    std::string raceVerdict;
    kv::Ref<kv::GameObject> _LC_Rewards;
    kv::Ref<kv::GameObject> _LC_Distance;
    kv::Ref<kv::GameObject> _LF_Coins;
    kv::Ref<kv::GameObject> _LF_Distance;
    kv::Ref<kv::GameObject> _LF_TotalCoins;
    kv::Ref<kv::GameObject> _LC_TotalCoins;
    bool mb_isLevelWin = false;
    bool mb_isTimeUp = false;
    std::vector<kv::Ref<kv::Rigidbody>> allrigidBodies;
    std::vector<kv::Ref<kv::Rigidbody>> selectedBodies;  // only grows
    int _ExitState = static_cast<int>(eGAME_STATE::Pause);
    bool IsInstructionAvlaiable = false;

    // Set-up, hand-over and pop-up layers.
    void StartGamePlayAfterInitialCameraPos();
    void SetVisibleLayer(kv::Transform* layer);
    void SetInviisbleLayer(kv::Transform* layer);
    void CheckSoundImage();
    void RequestToCounter(kv::GameObject* textObject, float from, float to, float time, float delay,
                          std::string OnUpdateProcess);

    // Scene exits.
    void OnRetryClick();
    void OnNextClick();
    void OnHomeClick();
    void OnHomeworldClick();
    void Loadgamefromtutorial();
    void OnNextLevelClick();
    kv::Routine ieRequestToLoadScene(std::string sceneName, int mIndex);

    // Driving input, speed readout and camera views.
    void TouchHandler();
    void OnAccelerometerSlider();
    void UpdatedSpeed();
    void OnDirectionChangeSlider();
    void OnDirectionChnageSliderClick();
    void CalculateDirectionChange(eDIRECTION_TO_CHANGE swipedDirection, bool fromAI);
    void ChangeAIDirection(eDIRECTION_TO_CHANGE dir);
    void ResetDirectionChangeValue(eDIRECTION_TO_CHANGE changeInDirection);
    void RequestToResetDirectionChangeValue();
    void OnChangeCameraButtonClick();
    void SetCameraBasedOnTag(int tag);

    // Track reports used by the train and the controls.
    void SetSpeedLimit(int speedLimit);
    void disableWaringingText();
    void ChangeInstructionState(e_INSTRUCTION_STATE mState);
    // Track events and scoring called from the train, the track and the controls.
    void OnHornClick();
    /// The HUD's count of stops: "N/M" in a career level, "Stations N" elsewhere.
    void ShowStationsReached();
    void OnStationStop();
    void OnUpdatedXPValues();
    void OnLevelFailed();
    void OnResetHornBool(bool isEnable);       // horn zone entered (true) / left (false)
    void OnSignalBroke();                      // red signal passed
    void OnSignalBrokeMP();                    // race signal passed at red
    void OnTunnelEnterTrain(bool isOnTunnel);  // tunnel mouth / exit
    void OnStaticCameraEntry(
        kv::Transform* staticCamera);  // fixed camera; nullptr: the driver's seat
    void OnStaticCameraExit();
    void OnLevelCrashed();  // first crash of a run: the crash dialog
    void SetWarningText(std::string str, kv::Color color, int delay);
    void StartCountDown();  // one step of the crash dialog's countdown
    /// A tutorial hint volume raises its hint; game time stops 0.2 s later.
    void SetInstructionVisibleOnTrigger(e_INSTRUCTION_STATE insState);
    /// The back command during play: opens the exit confirmation.
    void OnBackCommand();
    /// The in-game command dispatcher: one row of the command table
    /// (RunCommands.h) per run state and command.
    void OnButtonClick(std::string str);

    // ---- commands, pop-ups and the tutorial flow
    // Pause: 0.8 s of Station, then time stands still under the pause panel.
    void EnablePausePopUp();
    void OnPauseClick();
    void SetDelayOnPause();
    void ClosePausePopUp();
    // Exit confirmation; opened during play it stops time after 0.5 s.
    void OnShowExitPopUp(eGAME_STATE state);
    void makedelaypause();
    void CloseExit();
    void OnPlayOnClick();
    void ShowFailRef();
    void OnExitClick();
    // Share and rate invitations over a result pop-up.
    void CheckForRateOrSharePopUp();
    void RequestToCheckShareRatePopUp();
    void OnSharePopUp();
    void OnShowRatePopUp();
    void CloseRatePopUp();
    void OnRateClick();
    void OnCancelRateClick();
    void OnLaterClick();
    void OnShareButtonInPopUpClick();
    void OnShareCancelClick();
    // Tutorial steps.
    void OnInstructionOkButtonClick(e_INSTRUCTION_STATE mNextState);
    /// "CameraButton" accepted during an instruction: the two-press camera lesson.
    void CameraHintStep();
    /// "InsOkButton" during play: the next lesson; on Horn, when allowed, the end.
    void StepOnInstructionOk(bool hornCompletesTutorial);
    /// "InsOkButton" or "Halt" over a hint: time runs again, the hint goes.
    void CloseInstructionHint();
    /// Shows the tutorial-complete pop-up, once the horn lesson is acknowledged.
    void ShowTutorialComplete();

    // ---- track events, crash recovery and scoring
    // Station stop passengers.
    void OnStationReacheStartAniamtion();
    void Completfun(kv::GameObject* aa);
    kv::Routine deletechars(std::vector<kv::Ref<kv::GameObject>> characters);
    // Crash recovery: the continue paid by a video, then backing away.
    void VWatchedContinue();
    void StopTrainImediatly();
    void TakeReverseDirection();
    void PutTheWreckBack();
    void ChangeToNormalDirection();
    void freezeRigidBodies();
    void UnFreezeRigidBodies();
    // Scoring and the end of a run.
    void calculateStarsCountInUpdate();
    void CheckForLevelComplete();
    void GoAgain();
    void Levels_LevelCompleted();
    void calculateStarsAndCoins_levels();
    void SetXPandStarsCount();
    void OnLevelCompleted();
    void calculateStarsAndCoinsGained();
    void EnabledLevelCompletePopUp();
    void EnableLevelFailedPopUp();
    // Counter callbacks of RequestToCounter: each shows the number it is handed.
    void OnUpdateTotalCoin(float value);
    void OnUpdateTotalCoinLC(float value);
    void OnUpdateInGame(float value);
    void OnUpdateDistance(float value);

protected:
    void OnCreate() override;
    void Step() override;

private:
    /// The pattern whose station the train stopped at: the one holding the
    /// stop volume it rests in, else the pattern the builder or chain names.
    PatternScript* StoppedStationPattern() const;
    kv::Routine ieAdvertLoop();
    void LeaveFor(const char* debugLine, int page);
    void FindSceneObjects();
    int NextPatternId() const;
    // The stop volume the engine rested in at the last station stop.
    kv::Ref<kv::BoxCollider> stationStopVolume_;
    // What the failure pop-up's title and reason line will say, chosen when
    // the failure became final.
    std::string failTitle_;
    std::string failLine_;
};

}  // namespace kovalane
