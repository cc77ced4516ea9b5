/*
 * Turns presses and clicks into button state and a delivered command. A click runs onClick and
 * then SendCommand, which asks FindListener for a receiver and has DeliverCommand invoke its
 * registered method through reflection. A command that fails on the way is counted and logged.
 * Press state runs separately: fingers_ holds the ids that are down, and isPressed is refreshed
 * from it.
 */
#include "engine/ui/Button.h"

#include <algorithm>

#include "engine/core/Value.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Reflection.h"
#include "engine/ui/Canvas.h"

namespace kv {
namespace {
// The nearest type that names a command method decides the name, but the lookup starts at the
// object's own type.
const MethodInfo* CommandMethodOf(const TypeInfo* type) {
    for (const TypeInfo* t = type; t; t = t->base())
        if (!t->commandMethod.empty()) return type->FindMethod(t->commandMethod);
    return nullptr;
}
}  // namespace

Component* FindCommandDispatcher(const GameObject& object) {
    for (const auto& c : object.components()) {
        if (!c->isActiveAndEnabled()) continue;
        const MethodInfo* m = CommandMethodOf(c->type());
        // DeliverCommand passes exactly one value on an instance, so other signatures are passed
        // over here.
        if (m && m->arity == 1 && !m->isStatic) return c.get();
    }
    return nullptr;
}

bool DeliverCommand(Component& dispatcher, const std::string& command, std::string* why) {
    const MethodInfo* m = CommandMethodOf(dispatcher.type());
    if (!m) {
        if (why) *why = "not a command dispatcher";
        return false;
    }
    std::string error;
    if (!m->invoke(static_cast<void*>(&dispatcher), {Value(command)}, nullptr, &error)) {
        if (why) *why = error;
        return false;
    }
    return true;
}

Component* Button::FindListener() const {
    // Tests the id, not the object: a named target that no longer resolves ends the search instead
    // of falling through to the parents.
    if (!target.id().IsEmpty()) {
        GameObject* t = target.get();
        return t ? FindCommandDispatcher(*t) : nullptr;
    }
    for (const GameObject* o = &gameObject(); o; o = o->parent())
        if (Component* d = FindCommandDispatcher(*o)) return d;
    // Runs only after the whole parent chain failed, so a distant ancestor's dispatcher beats a
    // nearer canvas's commandTarget.
    for (const GameObject* o = &gameObject(); o; o = o->parent()) {
        const Canvas* canvas = o->GetComponent<Canvas>();
        if (!canvas || canvas->commandTarget.id().IsEmpty()) continue;
        GameObject* t = canvas->commandTarget.get();
        return t ? FindCommandDispatcher(*t) : nullptr;
    }
    return nullptr;
}

bool Button::SendCommand(std::string* why) {
    // A button without a command counts as delivered.
    if (command.empty()) return true;
    std::string reason;
    Component* listener = FindListener();
    if (!listener)
        reason = "command " + command + " reached no listener";
    else if (!DeliverCommand(*listener, command, &reason))
        reason = "command " + command + ": " + reason;
    if (reason.empty()) return true;
    ++undelivered_;
    LogWarning(reason);
    if (why) *why = reason;
    return false;
}

void Button::OnPointerDown(const PointerEventData& e) {
    if (!interactable) return;
    if (std::find(fingers_.begin(), fingers_.end(), e.pointerId) == fingers_.end())
        fingers_.push_back(e.pointerId);
    isPressed = true;
}

void Button::OnPointerUp(const PointerEventData& e) {
    // Ignores interactable, so a button switched off while held still lets go.
    std::erase(fingers_, e.pointerId);
    isPressed = !fingers_.empty();
}

void Button::OnPointerClick(const PointerEventData&) {
    if (!interactable) return;
    if (onClick) onClick();
    SendCommand();
}

void Button::OnDisable() {
    fingers_.clear();
    isPressed = false;
}

KV_REGISTER_COMPONENT(Button) {
    t.Field("command", &Button::command);
    t.Field("target", &Button::target);
    t.Field("interactable", &Button::interactable);
    t.Field("isPressed", &Button::isPressed);
}

}  // namespace kv
