#pragma once

#include "engine/core/NameHash.h"

#include <array>
#include <cstdint>
#include <limits>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/animation/AnimatorController.h"
#include "engine/animation/HumanBodyBones.h"
#include "engine/core/Ref.h"
#include "engine/data/EnumNames.h"
#include "engine/math/Math.h"
#include "engine/scene/Component.h"

namespace engine {

class Transform;

// Where a layer is: the state it plays and how far into it.
struct AnimatorStateInfo {
    int shortNameHash = 0; // of the state's name
    int fullPathHash = 0;  // of "Layer.State"
    float normalizedTime = 0.0f; // 0 at the start, 1 after one cycle, 2.5 half way through the third
    float length = 0.0f;   // seconds of one cycle at the state's speed
    float speed = 1.0f;
    bool loop = false;

    [[nodiscard]] bool IsName(std::string_view name) const;
};

// A humanoid role and the bone that plays it, by name or by a path below the Animator.
struct HumanBoneBinding {
    HumanBodyBones bone = HumanBodyBones::Hips;
    std::string path;
};

// How often an Animator poses its bones. The state machine advances every frame in every mode,
// so states, transitions, triggers and what GetCurrentAnimatorStateInfo reports never depend on
// it; only how often the bones are written and the IK pass runs does.
enum class AnimatorCullingMode {
    AlwaysAnimate,    // every frame
    ReduceWhenUnseen, // every 2nd frame beyond `farDistance` of the main camera, every 4th outside its view
};

// Drives the bones (child transforms) of its object from a controller asset: parameters set by
// game code choose states through transitions, states play clips, layers blend over each other.
//
// Each frame, after the per-frame callbacks and before the late ones, every enabled Animator on
// an active object advances by the game-time frame delta (so it stands still at time scale 0),
// writes the local pose of the bones its clips name, then gives its object an inverse-kinematics
// pass: OnAnimatorIK(layer) for every layer marked "ikPass", inside which behaviours set the
// look-at and limb goals below, solved right after. Bones no clip names are left alone, and
// while the Animator is disabled it writes nothing, so physics may move the bones; enabling it
// again resumes from the state it was in. A pose equal to what a bone holds is not written, so
// a still pose costs its bones no version and the physics nothing.
//
// Ids are StringToHash of the name. An id the controller does not know is ignored without a
// word (game code may hash names before any controller exists).
class Animator final : public Component {
public:
    // Data
    std::string controller; // path of the controller file under content/
    std::vector<HumanBoneBinding> humanBones;
    AnimatorCullingMode cullingMode = AnimatorCullingMode::AlwaysAnimate;
    float farDistance = 25.0f; // metres from the main camera, for ReduceWhenUnseen

    // The engine's name id (NameHash): the same on every platform and run.
    [[nodiscard]] static constexpr int StringToHash(std::string_view name) { return NameHash(name); }
    // Play's "stay where the state is, or start it from its beginning".
    static constexpr float kKeepTime = -std::numeric_limits<float>::infinity();

    // Loads the controller and resolves every bone name; runs at creation. Call it again after
    // changing `controller` or `humanBones` in code. Missing files and bones are logged naming
    // this object; what they were for does nothing.
    void Rebind();
    void SetController(std::shared_ptr<const AnimatorController> runtimeController);
    [[nodiscard]] const AnimatorController* runtimeController() const { return controller_.get(); }

    // Parameters
    void SetFloat(int id, float value);
    void SetFloat(std::string_view name, float value) { SetFloat(StringToHash(name), value); }
    // Moves the parameter towards `value` like a critically damped spring that takes about
    // `dampTime` seconds; call it every frame with the frame's delta.
    void SetFloat(int id, float value, float dampTime, float deltaTime);
    [[nodiscard]] float GetFloat(int id) const;
    void SetInteger(int id, int value);
    [[nodiscard]] int GetInteger(int id) const;
    void SetBool(int id, bool value);
    [[nodiscard]] bool GetBool(int id) const;
    // A trigger stays set until a transition that tests it is taken.
    void SetTrigger(int id);
    void SetTrigger(std::string_view name) { SetTrigger(StringToHash(name)); }
    void ResetTrigger(int id);

    // Layers
    [[nodiscard]] int layerCount() const;
    [[nodiscard]] int GetLayerIndex(std::string_view layerName) const;
    [[nodiscard]] float GetLayerWeight(int layer) const;
    // Layer 0 always counts fully; the weight of higher layers blends them over those below.
    void SetLayerWeight(int layer, float weight);

    // States. `layer` -1 means layer 0. Play jumps at once, ending any cross-fade; the new state
    // shows in GetCurrentAnimatorStateInfo at once and in the bones at the next evaluation.
    // An unknown state is an error naming this object; nothing changes.
    void Play(int stateNameHash, int layer = -1, float normalizedTime = kKeepTime);
    void Play(std::string_view stateName, int layer = -1, float normalizedTime = kKeepTime) { Play(StringToHash(stateName), layer, normalizedTime); }
    // Fades from the current state into another over `seconds` (0: Play).
    void CrossFade(int stateNameHash, float seconds, int layer = -1, float normalizedTime = kKeepTime);
    void CrossFade(std::string_view stateName, float seconds, int layer = -1, float normalizedTime = kKeepTime)
    {
        CrossFade(StringToHash(stateName), seconds, layer, normalizedTime);
    }
    // During a cross-fade the current state is the one being left; the next is the one entered.
    [[nodiscard]] AnimatorStateInfo GetCurrentAnimatorStateInfo(int layer) const;
    [[nodiscard]] AnimatorStateInfo GetNextAnimatorStateInfo(int layer) const;
    [[nodiscard]] bool IsInTransition(int layer) const;
    [[nodiscard]] bool HasState(int layer, int stateNameHash) const;

    // Humanoid bones from the bone map; nullptr when the map does not name one.
    [[nodiscard]] Transform* GetBoneTransform(HumanBodyBones bone) const;

    // Inverse kinematics, to be set inside OnAnimatorIK: every evaluation starts with all weights
    // at 0. The look-at turns the forward (+Z) axis of the head (by `headWeight`), the spine and
    // chest (part of the way, by `bodyWeight`) and the eyes (by `eyesWeight`) towards the point;
    // `clampWeight` 0 leaves the turn free, 0.5 limits it to 90 degrees, 1 forbids it. Limb goals
    // bend the limb's two bones so that its end reaches the position, and turn the end to the
    // rotation, each by its weight.
    void SetLookAtWeight(float weight, float bodyWeight = 0.0f, float headWeight = 1.0f, float eyesWeight = 0.0f, float clampWeight = 0.5f);
    void SetLookAtPosition(Vector3 position);
    void SetIKPositionWeight(AvatarIKGoal goal, float weight);
    void SetIKRotationWeight(AvatarIKGoal goal, float weight);
    void SetIKPosition(AvatarIKGoal goal, Vector3 position);
    void SetIKRotation(AvatarIKGoal goal, Quaternion rotation);
    [[nodiscard]] Vector3 GetIKPosition(AvatarIKGoal goal) const;
    [[nodiscard]] Quaternion GetIKRotation(AvatarIKGoal goal) const;

    // One evaluation; the frame loop calls it with the game-time delta. The state machine always
    // advances; the bones are posed (and the IK pass run) as often as `cullingMode` allows, the
    // first evaluation and the first after enabling always.
    void Evaluate(float deltaTime);
    // Inside OnAnimatorIK: the game time this pose covers, the frame delta when posing every
    // frame and the time since the last pose otherwise. What eases with time during the IK pass
    // eases by this, so it keeps its pace at every rate.
    [[nodiscard]] float poseDeltaTime() const { return poseDeltaTime_; }

private:
    struct LayerState {
        int state = -1;
        double time = 0.0; // seconds of clip time into the state
        bool justEntered = true;
        int next = -1;     // the state faded into, or -1
        double nextTime = 0.0;
        float fadeElapsed = 0.0f;
        float fadeDuration = 0.0f;
        float weight = 0.0f;
    };
    struct ParameterValue {
        float value = 0.0f;
        float velocity = 0.0f; // of the damped SetFloat
    };
    struct BonePose {
        Vector3 position{0.0f};
        Quaternion rotation{1.0f, 0.0f, 0.0f, 0.0f};
        bool hasPosition = false;
        bool hasRotation = false;
    };
    struct LookAt {
        Vector3 position{0.0f};
        float weight = 0.0f, body = 0.0f, head = 1.0f, eyes = 0.0f, clamp = 0.5f;
    };
    struct LimbGoal {
        Vector3 position{0.0f};
        Quaternion rotation{1.0f, 0.0f, 0.0f, 0.0f};
        float positionWeight = 0.0f;
        float rotationWeight = 0.0f;
    };
    // A bone as inverse kinematics left it, to be put back before the next evaluation so that
    // the solve never builds on its own last result.
    struct IKWrite {
        Ref<Transform> bone;
        Quaternion before;
        std::uint32_t version;
    };

    friend class Engine;
    // Evaluates every enabled Animator, in the order they were enabled; the engine calls it once
    // a frame, after tweens and before late callbacks.
    static void EvaluateAll();

    void Awake() override;
    void EngineEnable() override;
    void EngineDisable() override;

    // Set-up
    void BindClips();
    void BindHumanBones();
    [[nodiscard]] Transform* FindBone(std::string_view path) const;
    void ResetStates();
    [[nodiscard]] int PoseInterval() const;
    [[nodiscard]] bool PoseDue(float deltaTime);

    // Evaluation steps
    void AdvanceLayer(int layerIndex, float deltaTime);
    bool TryTransitions(int layerIndex, double previousNormalized, double normalized);
    [[nodiscard]] bool ConditionsHold(const AnimatorController::Transition& transition) const;
    void TakeTransition(int layerIndex, const AnimatorController::Transition& transition);
    void Enter(LayerState& layer, int state, double time, float fadeSeconds);
    void PoseLayers();
    void SampleState(int layerIndex, int state, double time, std::vector<BonePose>& out) const;
    void WritePose();
    void RunIKPass();
    void UndoLastIK();
    void SolveIK();
    void SolveLookAt();
    void SolveLimb(AvatarIKGoal goal);
    void TurnBone(Transform& bone, Vector3 target, float amount, float clampWeight);
    void WriteIKRotation(Transform& bone, Quaternion worldRotation);
    void ReportMissingBone(HumanBodyBones bone, const char* purpose);

    [[nodiscard]] const AnimatorController::Layer* LayerAt(int layer) const;
    [[nodiscard]] AnimatorStateInfo InfoOf(int layer, int state, double time) const;
    [[nodiscard]] float CycleOf(int layer, int state) const;
    [[nodiscard]] double NormalizedTime(int layer, int state, double time) const;
    [[nodiscard]] int ParameterIndex(int id, AnimatorParameterType type) const;

    std::shared_ptr<const AnimatorController> controller_;
    std::vector<ParameterValue> parameters_;
    std::vector<LayerState> layers_;
    std::vector<Ref<Transform>> bones_;              // every bone a clip names, once
    std::vector<std::vector<int>> clipTrackBones_;   // [clip][track] -> index into bones_, or -1
    std::vector<BonePose> pose_, layerPose_, fadePose_;
    std::array<Ref<Transform>, kHumanBodyBoneCount> humanoid_{};
    LookAt lookAt_;
    std::array<LimbGoal, kAvatarIKGoalCount> goals_{};
    std::vector<IKWrite> ikWrites_;
    std::vector<int> reportedStates_;
    std::uint32_t reportedBones_ = 0;
    bool inSystem_ = false;
    int framesSincePose_ = 0;    // evaluations since the bones were last posed
    float timeSincePose_ = 0.0f;
    float poseDeltaTime_ = 0.0f;
    bool posedOnce_ = false;      // until the first pose after binding or enabling, pose at once
    int posePhase_ = 0;           // spreads reduced-rate poses of many animators over the frames
};

} // namespace engine

ENGINE_ENUM_NAMES(engine::AnimatorCullingMode, {{engine::AnimatorCullingMode::AlwaysAnimate, "AlwaysAnimate"},
                                                {engine::AnimatorCullingMode::ReduceWhenUnseen, "ReduceWhenUnseen"}});
