// The static interface calls forward to whichever UiSystem the engine made
// current, or to a private default one, so no caller reads a stale pointer.

#include "engine/ui/Ui.h"

#include "engine/ui/internal/UiSystem.h"

namespace kv {
namespace {

UiSystem& DefaultSystem() {
    static UiSystem system;
    return system;
}

UiSystem*& CurrentPointer() {
    static UiSystem* current = nullptr;
    return current;
}

}  // namespace

void Ui::SetCurrent(UiSystem* system) {
    CurrentPointer() = system;
}

UiSystem& Ui::Current() {
    UiSystem* current = CurrentPointer();
    return current ? *current : DefaultSystem();
}

bool Ui::Press(GameObject& element, std::string* why) {
    return Current().Press(element, why);
}
bool Ui::Release(GameObject& element, std::string* why) {
    return Current().Release(element, why);
}
bool Ui::Click(GameObject& element, std::string* why) {
    return Current().Click(element, why);
}
bool Ui::Drag(GameObject& element, Vec2 to, std::string* why) {
    return Current().Drag(element, to, why);
}
bool Ui::SetSliderValue(GameObject& element, float value, std::string* why) {
    return Current().SetSliderValue(element, value, why);
}
bool Ui::IsClickable(const GameObject& element) {
    return Current().IsClickable(element);
}

}  // namespace kv
