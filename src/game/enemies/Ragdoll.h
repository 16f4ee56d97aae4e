#pragma once

#include <cstdint>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/Event.h"
#include "engine/animation/HumanBodyBones.h"
#include "engine/core/Ref.h"
#include "engine/sequence/Sequence.h"
#include "game/frame/MonoCached.h"

namespace engine {
class Animator;
class CharacterJoint;
class Collider;
class GameObject;
class Rigidbody;
class Transform;
} // namespace engine

namespace game {

// One bone's pose in its parent's space: the lying pose captured when a stand-up begins and the
// pose the blend wrote last.
struct RagdollBoneTransform {
    glm::vec3 prevPosition{0.0f};
    glm::vec3 storedPosition{0.0f};
    glm::quat prevRotation{1.0f, 0.0f, 0.0f, 0.0f};
    glm::quat storedRotation{1.0f, 0.0f, 0.0f, 0.0f};
};

// Switches a humanoid model between its animation and a ragdoll of bodies, colliders and joints.
// Animated, the bones' bodies are kinematic, their colliders off and the model hangs under the
// enemy root. Limp, the controller is off, the bodies fall, and the model leaves the root behind.
// Standing up brings the root to where the body lies, turned the way it points, picks the
// stand-up from the back or from the face, and blends the bones from the lying pose into it.
//
// The model's authored data: `animatorParent` is its parent, `hips` the skeleton's hips, the
// three lists every body, collider and joint below it (collider j on the bone of body j), all
// bodies kinematic at rest.
//
// A dead body costs the physics only while it moves: once every body has been slow for a short
// while it sleeps (and sleeps again if something wakes it), and it sinks by a move of the model,
// its bodies kinematic, rather than by falling.
class Ragdoll : public MonoCached {
public:
    // Data
    engine::Ref<engine::GameObject> animatorParent;
    engine::Ref<engine::Animator> animator;
    engine::Ref<engine::Transform> hips;
    // Telekinesis holds the body by it.
    engine::Ref<engine::Rigidbody> spine;
    std::vector<engine::Ref<engine::Rigidbody>> ragdollBodies;
    std::vector<engine::Ref<engine::Collider>> ragdollColliders;
    std::vector<engine::Ref<engine::CharacterJoint>> ragdollJoints;
    // Scales the blend factor; only the default of 1 lets the blend end exactly.
    float blendTime = 1.0f;
    int _delayDisableCollisionOnDestroy = 5; // seconds a dead body lies before it sinks

    // The model has just gone limp.
    engine::Event<> OnRagdoll;
    // The stand-up animation has been left: the enemy stands.
    engine::Event<> OnStandUp;

    // True: go limp. False: stand up.
    void SetRagdollEnabled(bool value);
    void EnableRagdoll() { SetRagdollEnabled(true); }
    void StandUp() { SetRagdollEnabled(false); }
    // Every body dynamic without gravity and its collider off: the body floats off in one piece.
    void FullDisableRagdoll();
    void ResetVelocities();
    void SetVelocities(glm::vec3 velocity);
    void SetCollidersEnabled(bool enabled);
    // Removes the body: at once when the model is not in play, otherwise its colliders go off
    // after the lying delay, it sinks through the floor as if it fell from rest, and the model
    // goes 2 s later.
    void DelayedDestroy();
    // Stops the removal and destroys the model at the end of this frame.
    void DestroyImmediate();

    [[nodiscard]] engine::Rigidbody* Spine() const;
    // True from going limp until the stand-up animation has been left.
    [[nodiscard]] bool IsRagdollActive() const { return isRagdollActive_; }
    [[nodiscard]] bool IsBlendingToAnimation() const { return isBlendingToAnimation; }
    [[nodiscard]] int CurrentStandUpAnimationHash() const { return currentStandUpAnimationHash; }
    [[nodiscard]] engine::Collider* AnimatorParentCollider() const;

    // The way the enemy will face when it stands up: away from its head when it lies on its
    // back, towards it when on its face; zero when the body gives no direction.
    [[nodiscard]] virtual glm::vec3 GetRagdollDirection() const;
    [[nodiscard]] virtual bool CheckIfOnBack() const;

protected:
    void Awake() override;
    void CustomUpdate() override;
    void LateUpdate() override;

    // Shared by the humanoid and the snowman: the side of the body the two marker bones (left,
    // right) show, and the facing from the hips and the head.
    [[nodiscard]] bool OnBackFrom(glm::vec3 left, glm::vec3 right) const;
    [[nodiscard]] glm::vec3 DirectionFrom(glm::vec3 head) const;
    [[nodiscard]] engine::Transform* HumanBone(engine::HumanBodyBones bone) const;

private:
    [[nodiscard]] int PairedCount() const;
    void GoLimp();
    void GetUp();
    void CorrectModel();
    void CorrectRoot();
    void CaptureLyingPose();
    void PlayStandUp();
    void BlendToAnimation();
    void StopStandingUp();
    engine::Sequence StandWait();
    engine::Sequence Removal();
    void SleepOnceSettled();
    void StartSinking();
    void Sink();

    engine::Ref<engine::Collider> animatorParentCollider;
    bool isRagdollActive_ = false;
    std::vector<RagdollBoneTransform> boneTransforms;
    int currentStandUpAnimationHash = 0;
    bool isBlendingToAnimation = false;
    float blendTimer = 0.0f;
    std::vector<glm::vec3> connectedAnchor;
    std::vector<glm::vec3> anchor;
    engine::SequenceHandle standWait_;
    engine::SequenceHandle removal_;
    // The removal's state: seconds since it began, seconds every awake body has been slow, and
    // the sink's start and seconds.
    float deadSeconds_ = 0.0f;
    float slowSeconds_ = 0.0f;
    bool sinking_ = false;
    glm::vec3 sinkFrom_{0.0f};
    float sinkSeconds_ = 0.0f;
};

} // namespace game
