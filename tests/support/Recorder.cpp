/*
 * Registers the recorder's fields for scene data and writes its hooks to a journal shared by all
 * instances, so entries show the order of calls across objects.
 */
#include "support/Recorder.h"

#include <stdexcept>

#include "engine/data/TypeRegistry.h"
#include "engine/scene/SceneManager.h"

namespace engine::testing {

ENGINE_COMPONENT(Recorder)
{
    type.Field("label", &Recorder::label);
    type.Field("toHideOnAwake", &Recorder::toHideOnAwake);
    type.Field("throwInUpdate", &Recorder::throwInUpdate);
}

std::vector<std::string>& Recorder::Journal()
{
    static std::vector<std::string> journal;
    return journal;
}

// The colon makes the whole hook name match: "a:OnEnable" is found by "OnEnable" but not by
// "Enable".
std::vector<std::string> Recorder::Filter(const std::string& hook)
{
    std::vector<std::string> matching;
    for (const std::string& entry : Journal())
        if (entry.ends_with(":" + hook))
            matching.push_back(entry);
    return matching;
}

// Noted before hiding the other object, so this entry precedes any that the hiding causes.
void Recorder::Awake()
{
    Note("Awake");
    if (GameObject* object = toHideOnAwake.Get())
        object->SetActive(false);
}
void Recorder::OnEnable() { Note("OnEnable"); }
void Recorder::Start() { Note("Start"); }
void Recorder::Update()
{
    // Counted before the throw, so failed updates count too.
    ++updates;
    if (throwInUpdate)
        throw std::runtime_error("broken on purpose");
}
void Recorder::OnDisable() { Note("OnDisable"); }
void Recorder::OnDestroy() { Note("OnDestroy"); }

} // namespace engine::testing
