/*
 * Keeps one callback per menu state and tracks the current and previous state. Registration fills
 * the map; a state change looks up its callback there and keeps a copy. A state therefore has to
 * be registered before it is set, or its callback is not picked up.
 */
#include "game/core/GameStates.h"

#include "engine/scene/Reflection.h"

namespace kovalane {

GAME_STATE GameStates::currentState = GAME_STATE::MAIN_MENU;
GAME_STATE GameStates::previousState = GAME_STATE::MAIN_MENU;
CurrentState GameStates::_currentState;
std::unordered_map<GAME_STATE, CurrentState> GameStates::States;

void GameStates::RegisterStates(GAME_STATE enum_states, CurrentState deleg_State) {
    States.emplace(enum_states, std::move(deleg_State));
}

void GameStates::SetCurrentStateTO(GAME_STATE state) {
    previousState = currentState;
    currentState = state;
    auto it = States.find(state);
    // An unregistered state clears the callback, so the former state's one doesn't linger.
    _currentState = it != States.end() ? it->second : CurrentState{};
}

namespace {
bool HasCurrentCallback() {
    return static_cast<bool>(GameStates::_currentState);
}
void ResetRegistry() {
    GameStates::States.clear();
    GameStates::_currentState = {};
}
}  // namespace

KV_REGISTER_STATIC(GameStates) {
    t.StaticField("currentState", &GameStates::currentState);
    t.StaticField("previousState", &GameStates::previousState);
    t.StaticMethod("HasCurrentCallback", &HasCurrentCallback);
    t.StaticMethod("SetCurrentStateTO", &GameStates::SetCurrentStateTO);
    t.OnReset(&ResetRegistry);
}

}  // namespace kovalane
