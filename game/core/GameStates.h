#pragma once
// A small process-wide registry from a menu state to a callback, remembering
// the current and the previous state. Nothing invokes the callbacks; the
// profile object registers them and records MAIN_MENU after each load.

#include <functional>
#include <unordered_map>

#include "game/core/Enumerations.h"

namespace kovalane {

using CurrentState = std::function<void()>;

class GameStates {
public:
    GameStates() = delete;

    static GAME_STATE currentState;
    static GAME_STATE previousState;
    static CurrentState _currentState;
    static std::unordered_map<GAME_STATE, CurrentState> States;

    /// The first registration of a state wins; later ones are ignored.
    static void RegisterStates(GAME_STATE enum_states, CurrentState deleg_State);
    /// Records the state and picks its callback (or none) without calling it.
    static void SetCurrentStateTO(GAME_STATE state);
};

}  // namespace kovalane
