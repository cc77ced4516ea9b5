#pragma once
// The run controller. For now it carries the process-wide running-sound flags
// that the sound board and the speed readout share; the rest of the run
// controller lives here as it is built.

#include "engine/scene/Component.h"

namespace kovalane {

class GamePlayManager : public kv::Component {
public:
    // Which running sound was started last. Process-wide on purpose: they are
    // not reset between runs, so a new run does not replay a sound already heard.
    static bool goingSlow;
    static bool goingSpeed;
    static bool crowdSnd;
};

}  // namespace kovalane
