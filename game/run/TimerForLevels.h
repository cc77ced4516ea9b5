#pragma once
// A label counting the time driven in this run upwards ("Time - 01 : 05").

#include "engine/core/Forward.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace kovalane {

class TimerForLevels : public kv::Component {
public:
    kv::Ref<kv::Text> _text;
    float mf_TimerVal = 0;
    int min = 0;
    int sec = 0;

protected:
    void Step() override;
};

}  // namespace kovalane
