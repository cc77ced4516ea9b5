/*
 * Forwards a component's on/off switch to its world and prefixes its log lines with the owner's
 * path.
 */
#include "engine/scene/Component.h"

#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Reflection.h"
#include "engine/scene/World.h"

namespace kv {

// Needs an owner, so a component's constructor cannot call this.
Transform& Component::transform() const {
    return owner_->transform();
}

void Component::setEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    // The flag is already stored, so a change made in these states is kept without telling the
    // world.
    if (!owner_ || destroyed_ || owner_->staged_ || !owner_->activeInHierarchy() || !created_)
        return;
    if (enabled)
        owner_->world().EnableComponent(*this);
    else
        owner_->world().DisableComponent(*this);
}

// Ignores created_, so this can be true before OnCreate has run.
bool Component::isActiveAndEnabled() const {
    return enabled_ && !destroyed_ && owner_ && owner_->activeInHierarchy();
}

namespace {
std::string Prefix(const Component& c) {
    std::string s = c.gameObject().Path();
    if (c.type()) s += " (" + c.type()->name + ")";
    return s + ": ";
}
}  // namespace

void Component::LogInfo(std::string_view message) const {
    Log::Info(Prefix(*this) + std::string(message));
}

void Component::LogWarning(std::string_view message) const {
    Log::Warning(Prefix(*this) + std::string(message));
}

}  // namespace kv
