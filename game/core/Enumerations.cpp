// Names of the shared enumerations for content files and scenario steps.
#include "game/core/Enumerations.h"
