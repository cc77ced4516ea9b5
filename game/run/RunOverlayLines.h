#pragma once
// The run's lines on the F3 overlay: what a tester asks first when a drive
// goes wrong. The run state and level; the speed and the limit in force; the
// junction choice; the nearest signal ahead with its aspect and distance; the
// run's coins, the balance and the experience; the pattern ids of the endless
// chain. Each line appears only when its part is in the scene, so the menu
// shows the run state alone.
//
// It only reads: the parts are found as the game finds them (their lazy
// Instance), and nothing here changes what they do. The overlay asks for the
// lines only while it is shown.

#include "engine/render/OverlayLines.h"

namespace kovalane {

/// Appends the run's lines for the scene that is loaded now.
void AddRunOverlayLines(kv::OverlayLines& out);

}  // namespace kovalane
