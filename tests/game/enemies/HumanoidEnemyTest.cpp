/*
 * Checks how a humanoid enemy's health and ragdoll work together when a thrown box hits it and
 * when damage kills it. GroundedReactions links the two: it listens to the health's events and
 * switches the ragdoll on or off. HumanoidEnemy adds it to a spawned prefab, and the tests cause a
 * hit or damage and follow the body over time.
 */
#include <gtest/gtest.h>

#include "PropsFixture.h"
#include "engine/animation/Animator.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "game/enemies/DelayedCalls.h"
#include "game/enemies/Enemy.h"
#include "game/enemies/EnemyHealthVisual.h"
#include "game/enemies/Ragdoll.h"
#include "game/frame/AnimatorHashes.h"

namespace game::testing {
namespace {

// How a grounded enemy's behaviour ties the health to the ragdoll, reduced to the knock-down,
// the stand-up and the ragdoll death.
class GroundedReactions : public engine::Behaviour {
public:
    int standUps = 0;

protected:
    void Start() override
    {
        health = GetComponent<EnemyHealth>();
        ragdoll = GetComponentInChildren<Ragdoll>();
        // A collision makes the body limp, the return to normal starts the wait for the stand-up,
        // and defeat makes the body limp for good.
        health->OnCollision.Add(this, &GroundedReactions::Fall);
        health->OnNormalized.Add(this, &GroundedReactions::TryRecoverLater);
        health->OnDefeated.Add(this, &GroundedReactions::Die);
        ragdoll->OnStandUp.Add(this, &GroundedReactions::CountStandUp);
    }

private:
    void Fall() { ragdoll->SetRagdollEnabled(true); }
    void TryRecoverLater()
    {
        // Life is checked when the call fires and not when it is scheduled, because the enemy may
        // die during the wait and must then stay down.
        CallLater(health->RecoverTime() + 0.2f, *this, [this] {
            if (health->IsAlive())
                ragdoll->SetRagdollEnabled(false);
        });
    }
    void Die()
    {
        // Going limp first takes the model off the root. Only then can the root be destroyed
        // without taking the body along, which DelayedDestroy removes later.
        ragdoll->SetRagdollEnabled(true);
        ragdoll->DelayedDestroy();
        engine::Destroy(&gameObject());
    }
    void CountStandUp() { ++standUps; }

    EnemyHealth* health = nullptr;
    Ragdoll* ragdoll = nullptr;
};

class HumanoidEnemy : public PropsFixture {
protected:
    void SetUp() override
    {
        PropsFixture::SetUp();
        engine::GameObject& enemy = Spawn("prefabs/enemies/Humanoid.json", {0, 0, 0});
        enemy.SetActive(false);
        reactions = &enemy.AddComponent<GroundedReactions>();
        enemy.SetActive(true);
        health = enemy.GetComponent<EnemyHealth>();
        ragdoll = enemy.GetComponentInChildren<Ragdoll>();
        // A Ref reads null once its object is destroyed, so a test can still ask about the model
        // after it has gone.
        model = engine::Ref<engine::GameObject>(&ragdoll->gameObject());
        // The handlers are subscribed in Start, which must have run before a test throws or
        // damages anything.
        Frames(2);
    }
    // Without gravity the box keeps its height. From z = -3 at 12 units a second it reaches the
    // enemy at the origin within 0.25 s.
    engine::Rigidbody& Throw(glm::vec3 from, glm::vec3 velocity)
    {
        engine::GameObject& box = engine::GameObject::Create("ThrownBox");
        box.SetActive(false);
        box.transform().SetPosition(from);
        box.AddComponent<engine::BoxCollider>().size = {0.5f, 0.5f, 0.5f};
        engine::Rigidbody& body = box.AddComponent<engine::Rigidbody>();
        body.SetUseGravity(false);
        box.SetActive(true);
        body.SetVelocity(velocity);
        return body;
    }

    GroundedReactions* reactions = nullptr;
    EnemyHealth* health = nullptr;
    Ragdoll* ragdoll = nullptr;
    engine::Ref<engine::GameObject> model;
};

TEST_F(HumanoidEnemy, AThrownBoxKnocksItDownAndItGetsBackUpIntoItsAnimation)
{
    ASSERT_EQ(health->CurrentHealth(), 100.0f);
    Throw({0, 1.2f, -3}, {0, 0, 12});
    Seconds(0.5f);
    ASSERT_TRUE(ragdoll->IsRagdollActive()) << "knocked down";
    EXPECT_FLOAT_EQ(health->CurrentHealth(), 90.0f);
    EXPECT_EQ(ragdoll->transform().parent(), nullptr);

    Seconds(2.1f); // the stand-up comes 2.2 s after the knock
    EXPECT_EQ(ragdoll->transform().parent(), &health->transform());
    // Back under its root, the body still counts as a ragdoll until the stand-up animation is
    // over.
    EXPECT_TRUE(ragdoll->IsRagdollActive());
    Seconds(1.6f);
    EXPECT_EQ(reactions->standUps, 1);
    EXPECT_FALSE(ragdoll->IsRagdollActive());
    EXPECT_TRUE(health->GetComponent<engine::Collider>()->enabled());

    engine::Animator& animator = *ragdoll->animator.Get();
    animator.SetFloat(AnimatorHashes::MotionValue, 1.0f);
    Seconds(0.3f);
    EXPECT_TRUE(animator.GetCurrentAnimatorStateInfo(0).IsName("Run"));
    EXPECT_NEAR(ragdoll->hips->position().y, 1.0f, 0.1f);
}

TEST_F(HumanoidEnemy, DamagedToDeathItFallsGreyAndIsGoneSevenSecondsLater)
{
    const engine::Ref<engine::GameObject> root(&health->gameObject());
    EnemyHealthVisual& visual = *health->GetComponent<EnemyHealthVisual>();
    health->TakeDamage(60);
    EXPECT_TRUE(health->IsAlive());
    // Starting from 100, the first hit leaves 40 and the second takes more than is left.
    health->TakeDamage(60);
    EXPECT_FALSE(health->IsAlive());
    EXPECT_TRUE(ragdoll->IsRagdollActive());
    const engine::Color grey = visual.defeatedColor;
    for (const engine::Ref<engine::Renderer>& renderer : visual.renderers)
        EXPECT_EQ(renderer->DrawColor(0), grey);
    Frames(1);
    EXPECT_EQ(root.Get(), nullptr) << "the enemy's root goes at once";
    Seconds(6.8f);
    EXPECT_NE(model.Get(), nullptr) << "the body lies on";
    // The checks fall at about 6.8 s and 7.2 s after death, either side of the seven seconds.
    Seconds(0.4f);
    EXPECT_EQ(model.Get(), nullptr);
}

} // namespace
} // namespace game::testing
