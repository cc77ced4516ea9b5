#pragma once
// A control that sends its command string when clicked (down and up over it,
// no drag between). Where the command goes, first match wins:
//   1. the object named in `target`, when one is named (and nowhere else);
//   2. the nearest object from the button up through its parents that has a
//      command dispatcher (a component whose registered type names one);
//   3. the `commandTarget` of the nearest canvas above it that names one.
// A command that reaches nobody is written to the log. isPressed reads true
// while any finger holds the button, for hold buttons that poll.

#include <functional>
#include <string>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/ui/PointerHandler.h"

namespace kv {

class Button : public Component, public PointerHandler {
public:
    std::string command;
    Ref<GameObject> target;
    bool interactable = true;
    bool isPressed = false;

    /// Code listener, called on every click before the command is sent.
    std::function<void()> onClick;

    /// Sends the command as a click would; false (with a reason) when nobody took it.
    bool SendCommand(std::string* why = nullptr);
    /// The component that would receive the command now, or nullptr.
    Component* FindListener() const;
    /// Clicks whose command reached nobody, since the button was made.
    int undeliveredCommands() const { return undelivered_; }

    void OnPointerDown(const PointerEventData& e) override;
    void OnPointerUp(const PointerEventData& e) override;
    void OnPointerClick(const PointerEventData& e) override;

protected:
    void OnDisable() override;

private:
    std::vector<int> fingers_;  // pointer ids holding it down
    int undelivered_ = 0;
};

/// The enabled command dispatcher on an object, or nullptr.
Component* FindCommandDispatcher(const GameObject& object);
/// Hands a command string to a dispatcher component; false with a reason on failure.
bool DeliverCommand(Component& dispatcher, const std::string& command, std::string* why);

}  // namespace kv
