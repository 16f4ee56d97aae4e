/*
 * Plays the states of an AnimatorController on a hierarchy of transforms. EvaluateAll visits the
 * enabled animators; for each, the layers advance their clocks and take transitions, and when a
 * pose is due the clips are sampled, blended layer over layer and written to the bones, followed
 * by the IK steps. SetController rebuilds the tables that link parameters, layers, tracks and
 * bones by index, so it has to run before playback and whenever the controller changes. Parameter
 * setters merely store values, which the transitions read at the next evaluation.
 */
#include "engine/animation/Animator.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/data/TypeRegistry.h"
#include "engine/render/Camera.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"

namespace engine {

ENGINE_RECORD(HumanBoneBinding)
{
    type.Field("bone", &HumanBoneBinding::bone).Field("path", &HumanBoneBinding::path);
}

ENGINE_COMPONENT(Animator)
{
    type.Field("controller", &Animator::controller)
        .Field("humanBones", &Animator::humanBones)
        .Field("cullingMode", &Animator::cullingMode)
        .Field("farDistance", &Animator::farDistance);
}

namespace {

// Enabled Animators in the order they were enabled; the Animation phase evaluates them.
struct AnimatorSystem {
    // Plain pointers that own nothing: an animator has to leave through EngineDisable before it is
    // destroyed, or EvaluateAll would copy a dangling pointer.
    std::vector<Animator*> animators;
    std::vector<Ref<Animator>> walk; // reused each frame: IK callbacks may enable, disable or destroy
};

AnimatorSystem& System()
{
    static AnimatorSystem system;
    return system;
}

// Set by the first Animator enabled; until then there is nothing to evaluate, and asking for
// the system would only make one.
bool systemInUse = false;

// A critically damped spring towards `target` that takes about `smoothTime` to settle.
float SmoothDamp(float current, float target, float& velocity, float smoothTime, float deltaTime)
{
    // The floor on smoothTime keeps the division finite when a tiny time is passed.
    const float omega = 2.0f / std::max(1e-4f, smoothTime);
    const float x = omega * deltaTime;
    const float decay = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    const float change = current - target;
    const float temp = (velocity + omega * change) * deltaTime;
    velocity = (velocity - omega * temp) * decay;
    float output = target + (change + temp) * decay;
    if ((target - current > 0.0f) == (output > target)) { // never overshoots
        output = target;
        velocity = 0.0f;
    }
    return output;
}

// Whether a layer that went from `previous` to `normalized` has reached the exit time: each
// cycle for looping states with an exit time inside the cycle, from then on otherwise.
bool ExitReached(double previous, double normalized, float exitTime, bool loops)
{
    // Subtracting the exit time puts the crossing on a whole number, so floor rises once per
    // cycle. With exit time 0.75, going from 0.7 to 0.8 gives floors -1 and 0 and counts; 0.8 to
    // 0.9 gives 0 and 0 and does not; 1.7 to 1.8 counts again. Backward playback does not raise
    // the floor, so it does not trigger this exit.
    if (loops && exitTime < 1.0f)
        return std::floor(previous - exitTime) < std::floor(normalized - exitTime);
    return normalized >= exitTime;
}

// Reduced rates, in frames between poses.
constexpr int kFarInterval = 2;
// Also the modulus for pose phases in SetController, so the phases run from 0 to 3 and cover the
// longest interval.
constexpr int kUnseenInterval = 4;
// The view cone is the main camera's field of view on the widest phone screen (about 21.6:9),
// never the screen in use: headless and windowed runs differ in screen size and must pose the
// same frames.
constexpr float kWidestAspect = 2.4f;
// A sphere about an animator's object that holds its model, standing or stretched out.
constexpr float kModelRadius = 1.5f;

// Set by each Animator's first binding, so that reduced-rate poses of a crowd do not all fall
// on the same frame.
int nextPosePhase = 0;

Vector3 LerpPose(Vector3 a, Vector3 b, float t) { return LerpUnclamped(a, b, t); }
Quaternion LerpPose(Quaternion a, Quaternion b, float t) { return Slerp(a, b, t); }


} // namespace

// Accepts either hash, so a state can be asked for by its short name or by its full path.
bool AnimatorStateInfo::IsName(std::string_view name) const
{
    const int hash = Animator::StringToHash(name);
    return hash == shortNameHash || hash == fullPathHash;
}

// ---- set-up --------------------------------------------------------------------------------------

void Animator::Awake() { Rebind(); }

void Animator::EvaluateAll()
{
    if (!systemInUse)
        return;
    AnimatorSystem& system = System();
    // Works on a copy, so callbacks can change the list of enabled animators during the walk. One
    // enabled meanwhile waits for the next call, and one destroyed or disabled meanwhile is passed
    // over by the check below.
    system.walk.assign(system.animators.begin(), system.animators.end());
    for (const Ref<Animator>& each : system.walk)
        if (Animator* animator = each.Get(); animator != nullptr && animator->isActiveAndEnabled())
            animator->Evaluate(Time::deltaTime());
}

void Animator::EngineEnable()
{
    posedOnce_ = false; // physics may have moved the bones while it was off
    AnimatorSystem& system = System();
    systemInUse = true;
    // Guards against a second entry for the same animator, which would advance its layers twice
    // per frame.
    if (!inSystem_) {
        system.animators.push_back(this);
        inSystem_ = true;
    }
}

// Neither this nor EngineEnable touches layers_ or parameters_, so playback goes on from the
// stored state and time when the animator is enabled again.
void Animator::EngineDisable()
{
    std::erase(System().animators, this);
    inSystem_ = false;
}

// A controller that fails to load still reaches SetController as null, which clears the tables of
// the former one. An empty controller name does the same without an error.
void Animator::Rebind()
{
    std::shared_ptr<const AnimatorController> loaded;
    if (!controller.empty()) {
        loaded = AnimatorController::Load(controller);
        if (loaded == nullptr)
            Log::Error("Animator on '{}': controller '{}' cannot be used, so it does nothing", name(), controller);
    }
    SetController(std::move(loaded));
}

// The controller is stored first because the three rebuilding steps at the end read it. What was
// kept by index into the former controller is dropped here, and the lists of reported problems are
// emptied so that the new one gets its own messages.
void Animator::SetController(std::shared_ptr<const AnimatorController> runtimeController)
{
    controller_ = std::move(runtimeController);
    if (controller_ != nullptr)
        for (const std::string& problem : controller_->problems)
            Log::Error("Animator on '{}': {}", name(), problem);
    reportedStates_.clear();
    reportedBones_ = 0;
    posedOnce_ = false;
    // Successive bindings get phases 0, 1, 2, 3, 0 and so on; PoseDue uses the phase after the
    // first pose.
    posePhase_ = nextPosePhase++ % kUnseenInterval;
    ikWrites_.clear();
    ResetStates();
    BindClips();
    BindHumanBones();
}

// Fills parameters_ and layers_ in the controller's own order. Other methods index both lists with
// the controller's indices, so the sizes and order must stay the same. A layer whose default state
// is negative stays idle until a state is entered.
void Animator::ResetStates()
{
    parameters_.clear();
    layers_.clear();
    if (controller_ == nullptr)
        return;
    for (const AnimatorController::Parameter& parameter : controller_->parameters)
        parameters_.push_back({parameter.defaultValue, 0.0f});
    for (const AnimatorController::Layer& layer : controller_->layers) {
        LayerState state;
        state.state = layer.defaultState;
        state.weight = layer.weight;
        layers_.push_back(state);
    }
}

// Looks for a bone below the animated object and returns null when there is none. A name with a
// slash goes to Transform::Find as a path.
Transform* Animator::FindBone(std::string_view path) const
{
    if (path.find('/') != std::string_view::npos)
        return transform().Find(path);
    // A plain name is looked for anywhere below, depth first.
    std::vector<const GameObject*> open{&gameObject()};
    // A stack replaces recursion. Children are pushed in reverse so that the first child's subtree
    // is opened first. Names are tested on the children of each opened object, so the animated
    // object itself does not match.
    while (!open.empty()) {
        const GameObject* object = open.back();
        open.pop_back();
        const auto& children = object->children();
        for (auto child = children.rbegin(); child != children.rend(); ++child) {
            if ((*child)->name() == path)
                return &(*child)->transform();
            open.push_back(child->get());
        }
    }
    return nullptr;
}

// Gives each distinct transform one place in bones_ and records, per clip and track, which place
// the track moves. If one clip moves Hips and another moves Hips and Spine, bones_ holds two
// entries and the tables are {0} and {0, 1}. Layers playing different clips can then blend on the
// same bone.
void Animator::BindClips()
{
    bones_.clear();
    clipTrackBones_.clear();
    if (controller_ != nullptr) {
        for (const AnimationClip& clip : controller_->clips) {
            std::vector<int>& tracks = clipTrackBones_.emplace_back();
            for (const AnimationClip::Track& track : clip.tracks) {
                Transform* bone = FindBone(track.bone);
                if (bone == nullptr) {
                    Log::Error("Animator on '{}': clip '{}' of '{}' moves bone '{}', which is not below the object; that track does nothing",
                               name(), clip.name, controller_->file, track.bone);
                    // The -1 holds the track's place, so the table still lines up with
                    // clip.tracks; SampleState skips it.
                    tracks.push_back(-1);
                    continue;
                }
                auto known = std::find_if(bones_.begin(), bones_.end(), [bone](const Ref<Transform>& each) { return each.Get() == bone; });
                if (known == bones_.end()) {
                    bones_.emplace_back(bone);
                    known = bones_.end() - 1;
                }
                tracks.push_back(static_cast<int>(known - bones_.begin()));
            }
        }
    }
    // The three pose buffers share the indices of bones_ and are sized here once, so evaluation
    // need not resize them.
    pose_.assign(bones_.size(), BonePose{});
    layerPose_.assign(bones_.size(), BonePose{});
    fadePose_.assign(bones_.size(), BonePose{});
}

void Animator::BindHumanBones()
{
    // Starting from empty references makes bones that are unmapped or not found come back as null
    // from GetBoneTransform.
    humanoid_.fill(Ref<Transform>());
    for (const HumanBoneBinding& binding : humanBones) {
        // As an unsigned index a negative value becomes very large, so the single range check
        // below covers both ends.
        const auto index = static_cast<std::size_t>(binding.bone);
        if (index >= humanoid_.size())
            continue;
        Transform* bone = FindBone(binding.path);
        if (bone == nullptr) {
            Log::Error("Animator on '{}': bone map names '{}' for {}, which is not below the object", name(), binding.path, EnumName(binding.bone));
            continue;
        }
        humanoid_[index] = Ref<Transform>(bone);
    }
}

Transform* Animator::GetBoneTransform(HumanBodyBones bone) const
{
    const auto index = static_cast<std::size_t>(bone);
    return index < humanoid_.size() ? humanoid_[index].Get() : nullptr;
}

// ---- parameters ----------------------------------------------------------------------------------

int Animator::ParameterIndex(int id, AnimatorParameterType type) const
{
    // Returns -1 without a controller, for an unknown id or for a type that differs from the one
    // asked. Setters then change nothing and getters return 0 or false, in both cases without a
    // message.
    if (controller_ == nullptr)
        return -1;
    const int index = controller_->FindParameter(id);
    if (index < 0 || controller_->parameters[static_cast<std::size_t>(index)].type != type)
        return -1;
    return index;
}

// The velocity is cleared too, so a later damped call starts from rest and not with the speed of
// an earlier approach.
void Animator::SetFloat(int id, float value)
{
    if (const int index = ParameterIndex(id, AnimatorParameterType::Float); index >= 0)
        parameters_[static_cast<std::size_t>(index)] = {value, 0.0f};
}

// Moves the parameter one damped step per call, so the caller repeats it each frame until the
// value arrives. A dampTime of 0 or less sets the value at once, and a deltaTime of 0 or less
// leaves value and velocity as they are.
void Animator::SetFloat(int id, float value, float dampTime, float deltaTime)
{
    const int index = ParameterIndex(id, AnimatorParameterType::Float);
    if (index < 0)
        return;
    ParameterValue& parameter = parameters_[static_cast<std::size_t>(index)];
    if (dampTime <= 0.0f) {
        parameter = {value, 0.0f};
        return;
    }
    if (deltaTime > 0.0f)
        parameter.value = SmoothDamp(parameter.value, value, parameter.velocity, dampTime, deltaTime);
}

float Animator::GetFloat(int id) const
{
    const int index = ParameterIndex(id, AnimatorParameterType::Float);
    return index >= 0 ? parameters_[static_cast<std::size_t>(index)].value : 0.0f;
}

// Parameters of the four types share one float slot. Whole numbers up to 16,777,216 in size are
// held exactly, and GetInteger rounds back.
void Animator::SetInteger(int id, int value)
{
    if (const int index = ParameterIndex(id, AnimatorParameterType::Int); index >= 0)
        parameters_[static_cast<std::size_t>(index)].value = static_cast<float>(value);
}

int Animator::GetInteger(int id) const
{
    const int index = ParameterIndex(id, AnimatorParameterType::Int);
    return index >= 0 ? static_cast<int>(std::lround(parameters_[static_cast<std::size_t>(index)].value)) : 0;
}

void Animator::SetBool(int id, bool value)
{
    if (const int index = ParameterIndex(id, AnimatorParameterType::Bool); index >= 0)
        parameters_[static_cast<std::size_t>(index)].value = value ? 1.0f : 0.0f;
}

bool Animator::GetBool(int id) const
{
    const int index = ParameterIndex(id, AnimatorParameterType::Bool);
    return index >= 0 && parameters_[static_cast<std::size_t>(index)].value != 0.0f;
}

// The trigger stays set until a transition that tests it is taken, ResetTrigger is called or the
// states are reset.
void Animator::SetTrigger(int id)
{
    if (const int index = ParameterIndex(id, AnimatorParameterType::Trigger); index >= 0)
        parameters_[static_cast<std::size_t>(index)].value = 1.0f;
}

void Animator::ResetTrigger(int id)
{
    if (const int index = ParameterIndex(id, AnimatorParameterType::Trigger); index >= 0)
        parameters_[static_cast<std::size_t>(index)].value = 0.0f;
}

// ---- layers and states ---------------------------------------------------------------------------

const AnimatorController::Layer* Animator::LayerAt(int layer) const
{
    // This is the bounds check for the whole class. layers_ has one entry per controller layer, so
    // a non-null result also permits indexing layers_ with the same number.
    if (controller_ == nullptr || layer < 0 || layer >= static_cast<int>(controller_->layers.size()))
        return nullptr;
    return &controller_->layers[static_cast<std::size_t>(layer)];
}

int Animator::layerCount() const { return controller_ != nullptr ? static_cast<int>(controller_->layers.size()) : 0; }

int Animator::GetLayerIndex(std::string_view layerName) const
{
    for (int i = 0; i < layerCount(); ++i)
        if (controller_->layers[static_cast<std::size_t>(i)].name == layerName)
            return i;
    return -1;
}

float Animator::GetLayerWeight(int layer) const
{
    if (LayerAt(layer) == nullptr)
        return 0.0f;
    // The bottom layer counts as fully weighted whatever was stored for it, matching PoseLayers.
    return layer == 0 ? 1.0f : layers_[static_cast<std::size_t>(layer)].weight;
}

void Animator::SetLayerWeight(int layer, float weight)
{
    if (LayerAt(layer) != nullptr)
        layers_[static_cast<std::size_t>(layer)].weight = Clamp01(weight);
}

// The result is above 0 in each case, falling back to 1 for a missing state or clip, so
// NormalizedTime does not divide by zero.
float Animator::CycleOf(int layer, int state) const
{
    const AnimatorController::Layer* layerData = LayerAt(layer);
    if (layerData == nullptr || state < 0)
        return 1.0f;
    const AnimationClip* clip = controller_->ClipOf(layerData->states[static_cast<std::size_t>(state)]);
    return clip != nullptr ? clip->cycleLength() : 1.0f;
}

// Counts in cycles and does not wrap: 3 seconds into a clip of 2 seconds gives 1.5, halfway
// through the second cycle.
double Animator::NormalizedTime(int layer, int state, double time) const { return time / CycleOf(layer, state); }

AnimatorStateInfo Animator::InfoOf(int layer, int state, double time) const
{
    const AnimatorController::Layer* layerData = LayerAt(layer);
    if (layerData == nullptr || state < 0)
        return {};
    const AnimatorController::State& stateData = layerData->states[static_cast<std::size_t>(state)];
    const AnimationClip* clip = controller_->ClipOf(stateData);
    const float cycle = CycleOf(layer, state);
    AnimatorStateInfo info;
    info.shortNameHash = stateData.nameHash;
    info.fullPathHash = stateData.fullPathHash;
    info.normalizedTime = static_cast<float>(NormalizedTime(layer, state, time));
    info.speed = stateData.speed;
    // Seconds of playback at the state's speed: a clip of 2 seconds at speed 2 or -2 lasts 1.
    // Speed 0 would divide by zero, so the clip's own cycle is given.
    info.length = stateData.speed != 0.0f ? cycle / std::abs(stateData.speed) : cycle;
    info.loop = clip != nullptr && clip->loop;
    return info;
}

AnimatorStateInfo Animator::GetCurrentAnimatorStateInfo(int layer) const
{
    if (LayerAt(layer) == nullptr)
        return {};
    const LayerState& state = layers_[static_cast<std::size_t>(layer)];
    return InfoOf(layer, state.state, state.time);
}

// A next state exists only during a fade; until the fade ends, GetCurrentAnimatorStateInfo goes on
// describing the state being left.
AnimatorStateInfo Animator::GetNextAnimatorStateInfo(int layer) const
{
    if (LayerAt(layer) == nullptr)
        return {};
    const LayerState& state = layers_[static_cast<std::size_t>(layer)];
    return state.next >= 0 ? InfoOf(layer, state.next, state.nextTime) : AnimatorStateInfo{};
}

bool Animator::IsInTransition(int layer) const { return LayerAt(layer) != nullptr && layers_[static_cast<std::size_t>(layer)].next >= 0; }

bool Animator::HasState(int layer, int stateNameHash) const
{
    const AnimatorController::Layer* layerData = LayerAt(layer);
    return layerData != nullptr && layerData->FindState(stateNameHash) >= 0;
}

void Animator::Play(int stateNameHash, int layer, float normalizedTime)
{
    CrossFade(stateNameHash, 0.0f, layer, normalizedTime);
}

void Animator::CrossFade(int stateNameHash, float seconds, int layer, float normalizedTime)
{
    const int layerIndex = layer < 0 ? 0 : layer;
    const AnimatorController::Layer* layerData = LayerAt(layerIndex);
    const int state = layerData != nullptr ? layerData->FindState(stateNameHash) : -1;
    if (state < 0) {
        // An unknown id is logged once and remembered until the next SetController, so a call
        // repeated each frame does not flood the log.
        if (std::find(reportedStates_.begin(), reportedStates_.end(), stateNameHash) == reportedStates_.end()) {
            reportedStates_.push_back(stateNameHash);
            Log::Error("Animator on '{}' has no state with id {} on layer {}{}", name(), stateNameHash, layerIndex,
                       controller_ == nullptr ? " (it has no controller)" : "");
        }
        return;
    }
    LayerState& current = layers_[static_cast<std::size_t>(layerIndex)];
    double time = 0.0;
    // With kKeepTime the state continues from where it is, whether it is being faded in or is
    // playing alone; otherwise it starts at 0. A normalised time is turned into seconds, so 0.5 on
    // a clip of 2 seconds starts at 1. Other non-finite values start at 0.
    if (normalizedTime == kKeepTime) {
        if (current.next == state)
            time = current.nextTime;
        else if (current.state == state && current.next < 0)
            time = current.time;
    } else if (std::isfinite(normalizedTime)) {
        time = static_cast<double>(normalizedTime) * CycleOf(layerIndex, state);
    }
    if (seconds <= 0.0f || current.state < 0) {
        current.next = -1;
        Enter(current, state, time, 0.0f);
    } else {
        Enter(current, state, time, seconds);
    }
}

// Without a fade, or with nothing to fade from, the state replaces the current one at once. With a
// fade the current state stays in place and the new one becomes next. A fade begun during another
// replaces its target and starts its blend again from the state still held in layer.state.
void Animator::Enter(LayerState& layer, int state, double time, float fadeSeconds)
{
    if (fadeSeconds <= 0.0f || layer.state < 0) {
        layer.state = state;
        layer.time = time;
        layer.next = -1;
        layer.justEntered = true;
        return;
    }
    layer.next = state;
    layer.nextTime = time;
    layer.fadeElapsed = 0.0f;
    layer.fadeDuration = fadeSeconds;
}

// ---- evaluation ----------------------------------------------------------------------------------

void Animator::Evaluate(float deltaTime)
{
    if (controller_ == nullptr || controller_->layers.empty())
        return;
    // Layers advance even on frames whose pose is skipped, so state times, transitions and
    // triggers follow game time at a reduced pose rate.
    for (int layer = 0; layer < static_cast<int>(layers_.size()); ++layer)
        AdvanceLayer(layer, deltaTime);
    if (!PoseDue(deltaTime))
        return;
    // The order matters. PoseLayers reads a bone's standing transform where no lower layer has set
    // it, so UndoLastIK comes first, and the IK steps come after WritePose because they build on
    // the written pose.
    UndoLastIK();
    PoseLayers();
    WritePose();
    RunIKPass();
    SolveIK();
}

bool Animator::PoseDue(float deltaTime)
{
    ++framesSincePose_;
    timeSincePose_ += deltaTime;
    // With interval 4, an animator of phase 3 sets its count to 3 at its first pose and poses
    // again on the next call, while phase 0 waits four calls. From then on both pose on every
    // fourth call, on different frames.
    if (posedOnce_ && framesSincePose_ < PoseInterval())
        return false;
    // The first pose starts the animator's place in the spread; later ones count from zero.
    framesSincePose_ = posedOnce_ ? 0 : posePhase_;
    posedOnce_ = true;
    // Holds the whole time since the last pose and not one frame's delta: after four frames of
    // 1/60 s it is 1/15 s.
    poseDeltaTime_ = timeSincePose_;
    timeSincePose_ = 0.0f;
    return true;
}

// Returns how many frames lie between poses. Without a main camera there is nothing to judge by,
// so each frame is posed.
int Animator::PoseInterval() const
{
    if (cullingMode == AnimatorCullingMode::AlwaysAnimate)
        return 1;
    const Camera* camera = Camera::main();
    if (camera == nullptr)
        return 1;
    const Transform& eye = camera->transform();
    const Vector3 toModel = transform().position() - eye.position();
    const float distance = Magnitude(toModel);
    // Besides keeping close models at full rate, this keeps the asin argument below at 1 or less
    // and avoids taking an angle to a zero vector.
    if (distance <= kModelRadius)
        return 1;
    const float halfHeight = std::tan(camera->fieldOfView() * 0.5f * kDeg2Rad);
    // The cone reaches the corners of the view, not just its sides. With a field of view of 60
    // degrees, tan 30 is 0.577, the root is 2.6, and the half cone is about 56 degrees.
    const float halfCone = std::atan(halfHeight * std::sqrt(1.0f + kWidestAspect * kWidestAspect));
    // The model's angular radius widens the cone, so a model whose edge may show is still posed:
    // at distance 3, asin(1.5 / 3) adds 30 degrees.
    const float modelAngle = std::asin(kModelRadius / distance);
    if (Angle(eye.forward(), toModel) * kDeg2Rad > halfCone + modelAngle)
        return kUnseenInterval;
    return distance > farDistance ? kFarInterval : 1;
}

void Animator::AdvanceLayer(int layerIndex, float deltaTime)
{
    LayerState& layer = layers_[static_cast<std::size_t>(layerIndex)];
    if (layer.state < 0)
        return;
    const AnimatorController::Layer& layerData = controller_->layers[static_cast<std::size_t>(layerIndex)];
    const float speed = layerData.states[static_cast<std::size_t>(layer.state)].speed;
    if (layer.next >= 0) {
        // Both states play during a fade; transitions wait until it is over.
        layer.time += static_cast<double>(deltaTime) * speed;
        layer.nextTime += static_cast<double>(deltaTime) * layerData.states[static_cast<std::size_t>(layer.next)].speed;
        layer.fadeElapsed += deltaTime;
        // The entering state takes over with the time it has already played, so the handover
        // causes no jump. Its transitions are first tested on the next call.
        if (layer.fadeElapsed >= layer.fadeDuration) {
            layer.state = layer.next;
            layer.time = layer.nextTime;
            layer.next = -1;
            layer.justEntered = false;
        }
        return;
    }
    double previous = NormalizedTime(layerIndex, layer.state, layer.time);
    // For a looping state at exit time 0, going from 0 to 0.02 would give floors 0 and 0 and be
    // missed; from -0.000001 they are -1 and 0.
    if (layer.justEntered)
        previous -= 1e-6; // an exit time of 0 counts as reached on entry
    layer.justEntered = false;
    layer.time += static_cast<double>(deltaTime) * speed;
    TryTransitions(layerIndex, previous, NormalizedTime(layerIndex, layer.state, layer.time));
}

// Takes at most one transition per call, the first that applies, and tells the caller whether one
// was taken. The layer must have a current state, since its index is used unchecked.
bool Animator::TryTransitions(int layerIndex, double previousNormalized, double normalized)
{
    const AnimatorController::Layer& layerData = controller_->layers[static_cast<std::size_t>(layerIndex)];
    const int current = layers_[static_cast<std::size_t>(layerIndex)].state;
    const AnimationClip* clip = controller_->ClipOf(layerData.states[static_cast<std::size_t>(current)]);
    const bool loops = clip != nullptr && clip->loop;
    // A transition without an exit time depends on its conditions alone; with one, both must be
    // met in the same evaluation.
    auto applies = [&](const AnimatorController::Transition& transition) {
        return (!transition.hasExitTime || ExitReached(previousNormalized, normalized, transition.exitTime, loops)) && ConditionsHold(transition);
    };
    // Transitions from any state come first, then those of the current state, each in file order.
    for (const AnimatorController::Transition& transition : layerData.transitions)
        if (transition.from == AnimatorController::kAnyState && (transition.to != current || transition.canTransitionToSelf) && applies(transition)) {
            TakeTransition(layerIndex, transition);
            return true;
        }
    for (const AnimatorController::Transition& transition : layerData.transitions)
        if (transition.from == current && applies(transition)) {
            TakeTransition(layerIndex, transition);
            return true;
        }
    return false;
}

// All conditions must hold, so an empty list passes. Booleans and triggers are stored as 0 or 1
// and tested against 0. Equality rounds both sides to whole numbers: 2.0 equals a threshold of 2.
bool Animator::ConditionsHold(const AnimatorController::Transition& transition) const
{
    for (const AnimatorController::Condition& condition : transition.conditions) {
        const float value = parameters_[static_cast<std::size_t>(condition.parameter)].value;
        bool holds = false;
        switch (condition.mode) {
        case AnimatorConditionMode::If: holds = value != 0.0f; break;
        case AnimatorConditionMode::IfNot: holds = value == 0.0f; break;
        case AnimatorConditionMode::Greater: holds = value > condition.threshold; break;
        case AnimatorConditionMode::Less: holds = value < condition.threshold; break;
        case AnimatorConditionMode::Equals: holds = std::lround(value) == std::lround(condition.threshold); break;
        case AnimatorConditionMode::NotEqual: holds = std::lround(value) != std::lround(condition.threshold); break;
        }
        if (!holds)
            return false;
    }
    return true;
}

void Animator::TakeTransition(int layerIndex, const AnimatorController::Transition& transition)
{
    // Triggers are used up when a transition is taken, not when they are tested. Parameters are
    // shared by the layers, which advance in order, so a later layer in the same frame no longer
    // sees the trigger.
    for (const AnimatorController::Condition& condition : transition.conditions)
        if (controller_->parameters[static_cast<std::size_t>(condition.parameter)].type == AnimatorParameterType::Trigger)
            parameters_[static_cast<std::size_t>(condition.parameter)].value = 0.0f;
    // The offset is a share of the target state's cycle: 0.25 into a clip of 2 seconds starts at
    // 0.5 s.
    const double offset = static_cast<double>(transition.offset) * CycleOf(layerIndex, transition.to);
    Enter(layers_[static_cast<std::size_t>(layerIndex)], transition.to, offset, transition.duration);
}

// Writes only the channels its clip has keys for and leaves the flags of the others alone, so the
// caller must clear the flags in the buffer first. A state without a clip writes nothing.
void Animator::SampleState(int layerIndex, int state, double time, std::vector<BonePose>& out) const
{
    const AnimatorController::State& stateData = controller_->layers[static_cast<std::size_t>(layerIndex)].states[static_cast<std::size_t>(state)];
    if (stateData.clip < 0)
        return;
    const AnimationClip& clip = controller_->clips[static_cast<std::size_t>(stateData.clip)];
    const std::vector<int>& trackBones = clipTrackBones_[static_cast<std::size_t>(stateData.clip)];
    const float clipTime = clip.ClipTime(time);
    for (std::size_t track = 0; track < clip.tracks.size(); ++track) {
        const int bone = trackBones[track];
        if (bone < 0)
            continue;
        BonePose& pose = out[static_cast<std::size_t>(bone)];
        if (!clip.tracks[track].positions.empty()) {
            pose.position = AnimationClip::Sample(clip.tracks[track].positions, clipTime);
            pose.hasPosition = true;
        }
        if (!clip.tracks[track].rotations.empty()) {
            pose.rotation = AnimationClip::Sample(clip.tracks[track].rotations, clipTime);
            pose.hasRotation = true;
        }
    }
}

void Animator::PoseLayers()
{
    // Clearing the flags is enough: old values stay in the buffer but are not read until a flag is
    // set again.
    for (BonePose& pose : pose_)
        pose.hasPosition = pose.hasRotation = false;
    // What a layer blends over: the layers below it, or the bone as it stands.
    auto basePosition = [this](std::size_t bone) {
        return pose_[bone].hasPosition ? pose_[bone].position : bones_[bone].Get()->localPosition();
    };
    auto baseRotation = [this](std::size_t bone) {
        return pose_[bone].hasRotation ? pose_[bone].rotation : bones_[bone].Get()->localRotation();
    };
    for (int layerIndex = 0; layerIndex < static_cast<int>(layers_.size()); ++layerIndex) {
        const LayerState& layer = layers_[static_cast<std::size_t>(layerIndex)];
        const float weight = layerIndex == 0 ? 1.0f : layer.weight;
        if (layer.state < 0 || weight <= 0.0f)
            continue;
        for (BonePose& pose : layerPose_)
            pose.hasPosition = pose.hasRotation = false;
        SampleState(layerIndex, layer.state, layer.time, layerPose_);
        float fade = 0.0f;
        if (layer.next >= 0) {
            for (BonePose& pose : fadePose_)
                pose.hasPosition = pose.hasRotation = false;
            SampleState(layerIndex, layer.next, layer.nextTime, fadePose_);
            // The entering state's share rises evenly with time: 0.1 s into a fade of 0.4 s gives
            // 0.25.
            fade = layer.fadeDuration > 0.0f ? Clamp01(layer.fadeElapsed / layer.fadeDuration) : 1.0f;
        }
        for (std::size_t bone = 0; bone < bones_.size(); ++bone) {
            // Must precede the base lookups, which use the transform without a null check; a bone
            // can disappear after binding.
            if (bones_[bone].Get() == nullptr)
                continue;
            BonePose& mine = layerPose_[bone];
            const BonePose& entering = fadePose_[bone];
            if (layer.next >= 0) {
                if (mine.hasPosition || entering.hasPosition) {
                    // A channel keyed by one of the two states alone blends with the base pose, so
                    // it eases in or out and does not snap when the fade ends.
                    const Vector3 from = mine.hasPosition ? mine.position : basePosition(bone);
                    const Vector3 to = entering.hasPosition ? entering.position : basePosition(bone);
                    mine.position = LerpPose(from, to, fade);
                    mine.hasPosition = true;
                }
                if (mine.hasRotation || entering.hasRotation) {
                    const Quaternion from = mine.hasRotation ? mine.rotation : baseRotation(bone);
                    const Quaternion to = entering.hasRotation ? entering.rotation : baseRotation(bone);
                    mine.rotation = LerpPose(from, to, fade);
                    mine.hasRotation = true;
                }
            }
            if (mine.hasPosition) {
                // The result becomes the base for the next layer. From 0, a layer at 10 with
                // weight 0.5 gives 5, and one above it at 20 with weight 0.25 gives 5 + 15 * 0.25
                // = 8.75.
                pose_[bone].position = LerpPose(basePosition(bone), mine.position, weight);
                pose_[bone].hasPosition = true;
            }
            if (mine.hasRotation) {
                pose_[bone].rotation = LerpPose(baseRotation(bone), mine.rotation, weight);
                pose_[bone].hasRotation = true;
            }
        }
    }
}

void Animator::WritePose()
{
    for (std::size_t bone = 0; bone < bones_.size(); ++bone) {
        Transform* transform = bones_[bone].Get();
        if (transform == nullptr)
            continue;
        const BonePose& pose = pose_[bone];
        // Channels that no layer set, or that already hold the exact value, are not written, so an
        // unmoved bone's transform is left alone.
        const bool movePosition = pose.hasPosition && pose.position != transform->localPosition();
        const bool turn = pose.hasRotation && pose.rotation != transform->localRotation();
        if (movePosition && turn)
            transform->SetLocalPositionAndRotation(pose.position, pose.rotation);
        else if (movePosition)
            transform->SetLocalPosition(pose.position);
        else if (turn)
            transform->SetLocalRotation(pose.rotation);
    }
}

} // namespace engine
