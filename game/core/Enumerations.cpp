// Registers the shared enumerations from the tables their declarations give,
// so content files and scenario steps can write "GamePlay" as well as 1.
#include "game/core/Enumerations.h"

#include "engine/scene/Reflection.h"

namespace kovalane {
namespace {

[[maybe_unused]] const bool kEnumsRegistered =
    kv::RegisterEnums<eGAME_STATE, GAME_STATE, eCURRENT_SCENE, e_CAMERA_MODE, eTRIGGER_STATE,
                      e_TRAIN_SIGNAL, eDIRECTION_TO_CHANGE, e_INSTRUCTION_STATE,
                      e_INSTRUCTION_TRIGGER, ePATTERN_GENERATION, CAMERA_MODE, eMOVE_MODE,
                      eMovementDirection, CURRENT_AXIS, Stretch, PATH_EVENT>();

}  // namespace
}  // namespace kovalane
