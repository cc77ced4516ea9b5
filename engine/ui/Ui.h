#pragma once
// The game's way to the interface: static calls that forward to the engine's
// current UiSystem. When none is set a private default answers (working on
// the current world), so the calls are always safe.

#include <string>

#include "engine/core/Forward.h"
#include "engine/core/Math.h"

namespace kv {

class Ui {
public:
    static void SetCurrent(UiSystem* system);
    static UiSystem& Current();

    static bool Press(GameObject& element, std::string* why = nullptr);
    static bool Release(GameObject& element, std::string* why = nullptr);
    static bool Click(GameObject& element, std::string* why = nullptr);
    static bool Drag(GameObject& element, Vec2 toReferencePixels, std::string* why = nullptr);
    static bool SetSliderValue(GameObject& element, float value, std::string* why = nullptr);
    static bool IsClickable(const GameObject& element);
};

}  // namespace kv
