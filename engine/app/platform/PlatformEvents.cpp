/*
 * Holds one process-wide set of window flags, which SetThisFrame overwrites whole and ThisFrame
 * hands out by reference.
 */
#include "engine/app/platform/PlatformEvents.h"

namespace kv {
namespace {
PlatformEvents& Storage() {
    static PlatformEvents events;
    return events;
}
}  // namespace

const PlatformEvents& PlatformEvents::ThisFrame() {
    return Storage();
}
void PlatformEvents::SetThisFrame(const PlatformEvents& events) {
    Storage() = events;
}

}  // namespace kv
