#pragma once

#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/physics/Collision.h"
#include "engine/scene/Behaviour.h"

namespace engine::testing {

// Writes down every trigger and collision message its object receives.
class ContactProbe : public Behaviour {
public:
    struct Entry {
        std::string what; // "enter", "exit" or "collision"
        std::string other; // the other collider's object
        Collision collision;
    };

    std::vector<Entry> entries;
    int fixedUpdates = 0;
    // What to do on the first message, to test reports that change the world.
    bool destroyOtherOnContact = false;
    bool destroySelfOnContact = false;
    bool disableOtherColliderOnContact = false;

    [[nodiscard]] int Count(const std::string& what) const;
    [[nodiscard]] int Count(const std::string& what, const std::string& other) const;
    [[nodiscard]] const Entry* First(const std::string& what) const;

    // Every message any probe received, as "receiver:what:other", in delivery order.
    static std::vector<std::string>& Journal();

protected:
    void FixedUpdate() override { ++fixedUpdates; }
    void OnTriggerEnter(Collider& other) override;
    void OnTriggerExit(Collider& other) override;
    void OnCollisionEnter(const Collision& collision) override;

private:
    void Note(const std::string& what, Collider& other, const Collision& collision);
    void React(Collider& other);
};

} // namespace engine::testing
