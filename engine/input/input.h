#pragma once
// Input in one include: the Input façade, touches, keys, actions and the key map.

#include "engine/input/Input.h"
#include "engine/input/InputState.h"
#include "engine/input/Key.h"
#include "engine/input/KeyMap.h"
