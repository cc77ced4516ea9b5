#pragma once
// Kept for the scenes that carry it: the screen-wide touch listener never
// hands it a button name, so it has no behaviour of its own.

#include "engine/scene/Component.h"

namespace kovalane {

class ClickEventManager : public kv::Component {};

}  // namespace kovalane
