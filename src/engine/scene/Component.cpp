/*
 * Gives components their creation serials and answers questions that depend on the owning object.
 * The owner is set by GameObject after construction, so transform() and name() must not be called
 * from a component's constructor.
 */
#include "engine/scene/Component.h"

#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Lifecycle.h"

namespace engine {

namespace {
std::uint64_t nextSerial = 1;
}

Component::Component() : serial_(nextSerial++) {}

Transform& Component::transform() const { return gameObject_->transform(); }

const std::string& Component::name() const { return gameObject_->name(); }

void Component::SetEnabled(bool enabled)
{
    // A transform has no switch, so the request is silently ignored.
    if (dynamic_cast<Transform*>(this) != nullptr)
        return;
    Lifecycle::SetComponentEnabled(*this, enabled);
}

bool Component::isActiveAndEnabled() const { return enabled_ && !destroyed_ && gameObject_->activeInHierarchy(); }

} // namespace engine
