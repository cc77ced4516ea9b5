#pragma once
// The tutorial's instruction panel: a line of text, a pointing hand placed
// beside the control the step is about, a dimming overlay and an OK button.
// It only presents the step in GlobalVariables::mInsState; the run
// controller decides which step comes next and when.

#include <array>
#include <string>

#include "engine/core/Forward.h"
#include "engine/core/Math.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "game/run/SpriteFace.h"

namespace kovalane {

class InstructionHandler : public kv::Component {
public:
    /// The scene's handler, set when it is created.
    static InstructionHandler* Instance();

    // Where the hand rests for each step (anchored position of its rectangle).
    kv::Vec3 AcclerationPos{0, 0, 0};
    kv::Vec3 BreakPos{0, 0, 0};
    kv::Vec3 CameraPos{0, 0, 0};
    kv::Vec3 HornPos{0, 0, 0};
    kv::Vec3 NoInstructionPos{0, 0, 0};
    kv::Vec3 SpeedIndicatorPos{0, 0, 0};
    kv::Vec3 KMPos{0, 0, 0};
    kv::Vec3 TimePos{0, 0, 0};
    kv::Vec3 SpeedLimitPos{0, 0, 0};
    kv::Vec3 ChangeDirectionPos{0, 0, 0};
    kv::Vec3 ReversePos{0, 0, 0};
    float fDiffInMovementYDirection = 100;

    kv::Ref<kv::Text> _insText;          // "InstructionText" unless set
    kv::Ref<kv::Image> _insTexture;      // "InsBG" unless set
    kv::Ref<kv::Image> _insOkButton;     // "InsOkButton" unless set
    kv::Ref<kv::Image> _insHandTexture;  // the image on this object unless set
    kv::Ref<kv::Image> _transpTexture;
    kv::Ref<kv::RectTransform> _rectTransform;
    std::array<SpriteFace, 2> _handTexture{};  // 0 pointing, 1 pressing or swiping
    kv::Vec3 movePos{0, 0, 0};

    std::string AccelrationText = "Drag this slider up to accelerate the train.";
    std::string BreakText = "Touch and hold this button to stop the train.";
    std::string CameraText_freeHandView =
        "Tap this icon to change the Camera View.\n Touch and drag to change the angle.";
    std::string CameraText_DriverView = "Tap again to change the camera view.";
    std::string HornText = "Use this to blow the Horn at\nthe crossing and  earn 250 Coins.";
    std::string NoIns;
    std::string SpeedLimiterText = "Watch out for the speed limit and drive \n responsibly.";
    std::string SpeedLimiterTriggerText = "Keep an eye on the speed always!";
    std::string SpeedText = "Monitor the speed of the train and stay\nwithin the speed limit.";
    std::string XPText = "You can check distance Traveled here.";
    std::string ReverseText = "Use this button to Forward/Reverse";
    std::string TimerText = "Reach the Station in time and get 500 Coins.";
    std::string DirectionLeftText = "Swipe Left to direct train to left direction";
    std::string DirectionRightText = "Swipe Right to direct train to Right direction";
    std::string SignalBreakText =
        "Watch out signals carefully and apply break to \n avoid crashing with other trains";

    /// Presents the step in GlobalVariables::mInsState.
    void ChangeInstructionState();
    /// Shows or hides the panel, the overlay and the OK button together.
    void SetBGVisibility(bool isVisible);
    /// Stops the hand's animations.
    void DeleteAllTweens();

protected:
    void OnCreate() override;

private:
    void Place(const kv::Vec3& at);
    void Anchor(kv::Vec2 corner);
    void Face(int sprite);
    void Say(const std::string& line);
    void Pulse();
    void AccelerationHint();
    void Swipe(bool right);
};

}  // namespace kovalane
