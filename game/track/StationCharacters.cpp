/*
 * Registers the left and right platform lists with reflection; each is a separate list of figure
 * references, empty by default.
 */
#include "game/track/StationCharacters.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/Reflection.h"

namespace kovalane {

KV_REGISTER_RECORD(StationCharacters) {
    t.Field("_characterInStationLeftSide", &StationCharacters::_characterInStationLeftSide);
    t.Field("_characterInStationRightSide", &StationCharacters::_characterInStationRightSide);
}

}  // namespace kovalane
