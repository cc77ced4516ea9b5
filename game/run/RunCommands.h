#pragma once
// The in-game command table: what a control's command does in each run
// state, for both in-game dispatchers (the run controller and the level
// enabler). Each dispatcher's OnButtonClick reads this one table.
//
// What it is for: one place to read, per (state, command), which dispatcher
// answers, what it waits for during a tutorial lesson and what it does.
// The one decision to know: the first row that matches the state, the
// command and the dispatcher decides; when its lesson gate is closed nothing
// happens, and no later row is tried.
// What it never does: keep state; every action works on the run controller
// (and, for the level enabler's own rows, on the level enabler).

#include <cstdint>
#include <span>
#include <string>

#include "game/core/Enumerations.h"

namespace kovalane {

class GamePlayManager;
class LevelEnabler;

/// Which dispatcher a row belongs to.
enum class CommandVia : std::uint8_t {
    RunController = 1,  // GamePlayManager::OnButtonClick
    LevelEnabler = 2,   // LevelEnabler::OnButtonClick
    Both = RunController | LevelEnabler,
};

/// What a row waits for while a tutorial lesson is shown.
enum class LessonGate : std::uint8_t {
    Any,        // answers during a lesson too
    NoLesson,   // only once the lessons are over
    OwnLesson,  // during a lesson only when the lesson is this row's `lesson`
};

/// What the command's action is handed.
struct RunCommand {
    GamePlayManager* gm = nullptr;    // null only for rows that need no run
    LevelEnabler* enabler = nullptr;  // the level enabler, when it sent the command
    const std::string& command;
};

struct RunCommandRow {
    eGAME_STATE state;
    const char* command;
    CommandVia via;
    void (*action)(RunCommand&);
    LessonGate gate = LessonGate::Any;
    e_INSTRUCTION_STATE lesson = e_INSTRUCTION_STATE::NoInstruction;
    /// The tutorial-complete pop-up's continue: answers only while that pop-up is up.
    bool needsTutorialComplete = false;
    /// Works before the run controller exists (the opening fly-by's menu button).
    bool needsNoRun = false;
};

/// Every row, in the order they are tried.
std::span<const RunCommandRow> RunCommandTable();

/// The row that answers `command` in `state` for `via`, or null.
const RunCommandRow* FindRunCommand(eGAME_STATE state, const std::string& command, CommandVia via);

/// Looks the command up for the current run state and runs its action when
/// its gates let it. True when an action ran.
bool DispatchRunCommand(CommandVia via, const std::string& command, GamePlayManager* gm,
                        LevelEnabler* enabler);

}  // namespace kovalane
