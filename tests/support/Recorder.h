/*
 * A component for tests that records which lifecycle hooks ran and in what order. Update only
 * raises a counter and leaves no journal entry.
 */
#pragma once

#include <string>
#include <vector>

#include "engine/scene/Behaviour.h"
#include "engine/scene/GameObject.h"

namespace engine::testing {

// Writes "label:Hook" into one shared journal for every lifecycle hook it receives.
class Recorder : public Behaviour {
public:
    std::string label = "?";
    Ref<GameObject> toHideOnAwake;
    bool throwInUpdate = false;

    static std::vector<std::string>& Journal();
    // The journal is static and outlives each test, so old entries stay until this is called.
    static void Clear() { Journal().clear(); }
    static std::vector<std::string> Filter(const std::string& hook);

    void Awake() override;
    void OnEnable() override;
    void Start() override;
    void Update() override;
    void OnDisable() override;
    void OnDestroy() override;

    int updates = 0;

private:
    void Note(const char* hook) { Journal().push_back(label + ":" + hook); }
};

} // namespace engine::testing
