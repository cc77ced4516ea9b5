// The time driven in this run, counted up only while the train is driven.

#include "game/run/TimerForLevels.h"

#include <cmath>
#include <cstdio>

#include "engine/scene/Reflection.h"
#include "engine/time/Time.h"
#include "engine/ui/Text.h"
#include "game/core/GlobalVariables.h"

namespace kovalane {

void TimerForLevels::Step() {
    if (GlobalVariables::mGameState != eGAME_STATE::GamePlay) return;
    mf_TimerVal += static_cast<float>(kv::Time::deltaTime());
    min = static_cast<int>(std::floor(mf_TimerVal / 60.f));
    sec = static_cast<int>(std::floor(mf_TimerVal - static_cast<float>(min) * 60.f));
    if (sec > 59) sec = 59;  // float rounding at a minute's edge
    if (kv::Text* text = _text.get()) {
        char buf[48];
        std::snprintf(buf, sizeof buf, "Time - %02d : %02d", min, sec);
        text->text = buf;
    }
}

KV_REGISTER_COMPONENT(TimerForLevels) {
    t.Field("_text", &TimerForLevels::_text);
    t.Field("mf_TimerVal", &TimerForLevels::mf_TimerVal);
    t.Field("min", &TimerForLevels::min);
    t.Field("sec", &TimerForLevels::sec);
}

}  // namespace kovalane
