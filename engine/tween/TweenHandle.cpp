/*
 * Passes the handle to whichever tween system is current at the call; none is remembered.
 */
#include "engine/tween/TweenHandle.h"

#include "engine/tween/Tween.h"
#include "engine/tween/TweenSystem.h"

namespace kv {

bool TweenHandle::IsRunning() const {
    return Tween::Current().IsRunning(*this);
}
bool TweenHandle::Stop() const {
    return Tween::Current().Stop(*this);
}

}  // namespace kv
