/*
 * Records the contact messages an object receives, so that tests can count and inspect them
 * afterwards. The three message handlers pass through Note, which writes to the probe's own
 * entries and to the shared journal before React changes the world.
 */
#include "ContactProbe.h"

#include <algorithm>

#include "engine/data/TypeRegistry.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Objects.h"

namespace engine::testing {

ENGINE_COMPONENT(ContactProbe) {}

int ContactProbe::Count(const std::string& what) const
{
    return static_cast<int>(std::count_if(entries.begin(), entries.end(), [&](const Entry& e) { return e.what == what; }));
}

int ContactProbe::Count(const std::string& what, const std::string& other) const
{
    return static_cast<int>(std::count_if(entries.begin(), entries.end(), [&](const Entry& e) { return e.what == what && e.other == other; }));
}

const ContactProbe::Entry* ContactProbe::First(const std::string& what) const
{
    // The result points into entries, so the next recorded message may invalidate it. It is null
    // when nothing matches.
    const auto it = std::find_if(entries.begin(), entries.end(), [&](const Entry& e) { return e.what == what; });
    return it == entries.end() ? nullptr : &*it;
}

std::vector<std::string>& ContactProbe::Journal()
{
    static std::vector<std::string> journal;
    return journal;
}

void ContactProbe::OnTriggerEnter(Collider& other) { Note("enter", other, {}); }
void ContactProbe::OnTriggerExit(Collider& other) { Note("exit", other, {}); }
void ContactProbe::OnCollisionEnter(const Collision& collision) { Note("collision", *collision.collider, collision); }

void ContactProbe::Note(const std::string& what, Collider& other, const Collision& collision)
{
    // Recorded before React, which may destroy the other object or this probe.
    entries.push_back({what, other.gameObject().name(), collision});
    Journal().push_back(gameObject().name() + ":" + what + ":" + other.gameObject().name());
    React(other);
}

void ContactProbe::React(Collider& other)
{
    if (disableOtherColliderOnContact)
        other.SetEnabled(false);
    if (destroyOtherOnContact)
        DestroyImmediate(&other.gameObject());
    // Must stay last, since the probe itself is gone afterwards and its members can no longer be
    // read.
    if (destroySelfOnContact)
        DestroyImmediate(&gameObject());
}

} // namespace engine::testing
