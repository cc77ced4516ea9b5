// The race theme record, read from the race scene.

#include "game/race/ThemesInfo.h"

#include "engine/scene/Reflection.h"
#include "engine/scene/Transform.h"

namespace kovalane {

KV_REGISTER_RECORD(ThemesInfo) {
    t.Field("theme", &ThemesInfo::theme);
    t.Field("finalPosition", &ThemesInfo::finalPosition);
    t.Field("skyBox", &ThemesInfo::skyBox);
}

}  // namespace kovalane
