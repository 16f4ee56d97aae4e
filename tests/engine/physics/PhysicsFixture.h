#pragma once

#include <string>

#include <glm/glm.hpp>

#include "ContactProbe.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/scene/GameObject.h"
#include "support/EngineFixture.h"

namespace engine::testing {

// A clean engine with helpers that build small physics scenes in code. Objects are built
// inactive and shown once their components are set, as scene loading does.
class PhysicsFixture : public EngineFixture {
protected:
    void SetUp() override
    {
        EngineFixture::SetUp();
        ContactProbe::Journal().clear();
    }

    void TearDown() override
    {
        for (int a = 0; a < 32; ++a)
            for (int b = 0; b < 32; ++b)
                Physics::IgnoreLayerCollision(a, b, false);
        EngineFixture::TearDown();
    }

    static GameObject& Hidden(const std::string& name, glm::vec3 position, Transform* parent = nullptr)
    {
        GameObject& object = GameObject::Create(name, parent);
        object.SetActive(false);
        object.transform().SetPosition(position);
        return object;
    }

    // A static box, active.
    static BoxCollider& Box(const std::string& name, glm::vec3 position, glm::vec3 size, int layer = Layers::Default, bool trigger = false)
    {
        GameObject& object = Hidden(name, position);
        object.SetLayer(layer);
        BoxCollider& box = object.AddComponent<BoxCollider>();
        box.size = size;
        box.isTrigger = trigger;
        object.SetActive(true);
        return box;
    }

    // A body with a sphere collider, active.
    static Rigidbody& Ball(const std::string& name, glm::vec3 position, float radius = 0.5f, bool kinematic = false)
    {
        GameObject& object = Hidden(name, position);
        object.AddComponent<SphereCollider>().radius = radius;
        Rigidbody& body = object.AddComponent<Rigidbody>();
        body.SetKinematic(kinematic);
        object.SetActive(true);
        return body;
    }

    static ContactProbe& Probe(GameObject& object) { return object.AddComponent<ContactProbe>(); }

    // Frames of 1/60 s until `seconds` of game time have passed.
    static void Seconds(float seconds) { Frames(static_cast<int>(std::lround(seconds * 60.0f))); }
};

} // namespace engine::testing
