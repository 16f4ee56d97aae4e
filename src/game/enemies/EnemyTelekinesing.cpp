/*
 * Attaches the enemy's model to the holder and tweens it into place on Collect, then detaches it
 * and gives its bodies the throw on Launch. Both raise their event before they change the model's
 * parent. The held flag survives Launch, and only Recover clears it.
 */
#include "game/enemies/EnemyTelekinesing.h"

#include "engine/animation/Animator.h"
#include "engine/data/TypeRegistry.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/GameObject.h"
#include "engine/tween/Tweens.h"
#include "game/enemies/Ragdoll.h"

namespace game {

ENGINE_COMPONENT(EnemyTelekinesing) { type.Field("animator", &EnemyTelekinesing::animator).Field("ragdoll", &EnemyTelekinesing::ragdoll); }

engine::GameObject* EnemyTelekinesing::Center()
{
    engine::Animator* model = animator.Get();
    return model != nullptr ? &model->gameObject() : nullptr;
}

void EnemyTelekinesing::Collect(engine::Transform* place, glm::vec3 placePosition)
{
    if (isCollected_)
        return;
    // Set before the event is raised, so a handler that calls Collect again returns at once.
    isCollected_ = true;
    // The health marks itself held and the behaviour drops the enemy into its ragdoll, hung
    // from a kinematic spine.
    onCollected_.Raise();
    engine::GameObject* model = Center();
    if (model == nullptr)
        return;
    // The tween's goal is local to the new parent, so the parent has to be set first.
    model->transform().SetParent(place, true);
    if (Ragdoll* body = ragdoll.Get())
        body->ResetVelocities();
    engine::Tweens::LocalMove(model->transform(), placePosition, kCarrySeconds);
}

void EnemyTelekinesing::Launch(glm::vec3 velocity)
{
    engine::GameObject* model = Center();
    // A throw within the 0.3 s carry would otherwise leave the tween still moving the model.
    if (model != nullptr)
        engine::Tweens::Kill(*model);
    onLaunch_.Raise();
    if (model == nullptr)
        return;
    model->transform().SetParent(nullptr, true);
    Ragdoll* body = ragdoll.Get();
    if (body == nullptr)
        return;
    // The spine must be dynamic before the velocities are set, since a kinematic body does not
    // respond to them.
    if (engine::Rigidbody* spine = body->Spine())
        spine->SetKinematic(false);
    body->SetVelocities(velocity * kThrowShare);
}

} // namespace game
