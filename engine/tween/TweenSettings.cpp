/*
 * Records a completion call by the component's id, not its pointer; null gives an empty id.
 */
#include "engine/tween/TweenSettings.h"

#include "engine/scene/Component.h"

namespace kv {

TweenSettings& TweenSettings::CallOnComplete(const Component* target, std::string method) {
    onCompleteTarget = target ? target->id() : HandleId{};
    onCompleteMethod = std::move(method);
    return *this;
}

}  // namespace kv
