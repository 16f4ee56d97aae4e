#include <cmath>

#include <benchmark/benchmark.h>

#include "engine/Engine.h"
#include "engine/animation/Animator.h"
#include "engine/data/Content.h"
#include "engine/render/Camera.h"
#include "engine/scene/GameObject.h"

namespace {

using engine::Animator;
using engine::Engine;
using engine::GameObject;
using engine::Transform;

// The skeleton the sample controller animates: hips, spine, chest, head and a right arm.
Animator& MakeGrunt(int index)
{
    GameObject& root = GameObject::Create("Grunt");
    root.transform().SetPosition({static_cast<float>(index), 0.0f, 0.0f});
    Transform& hips = GameObject::Create("Hips", &root.transform()).transform();
    Transform& spine = GameObject::Create("Spine", &hips).transform();
    Transform& chest = GameObject::Create("Chest", &spine).transform();
    GameObject::Create("Head", &chest);
    GameObject::Create("RightUpperArm", &chest);
    Animator& animator = root.AddComponent<Animator>();
    animator.controller = "animators/Grunt.json";
    animator.Rebind();
    return animator;
}

// Frames with `count` animated enemies running, half of them with the upper layer blended in;
// `place` sets each one up where it stands.
template <typename Place>
void RunCrowd(benchmark::State& state, Place place)
{
    const auto count = static_cast<int>(state.range(0));
    for (int i = 0; i < count; ++i) {
        Animator& animator = MakeGrunt(i);
        place(animator, i, count);
        animator.SetFloat(Animator::StringToHash("MotionValue"), 1.0f);
        animator.SetLayerWeight(1, i % 2 == 0 ? 0.5f : 0.0f);
    }
    for (auto _ : state)
        Engine::RunFrames(1);
    state.SetItemsProcessed(state.iterations() * count);
    Engine::Reset();
}

void AnimationFrame(benchmark::State& state)
{
    Engine::Reset();
    engine::Content::SetRoot(SPELLHANDS_CONTENT_DIR);
    RunCrowd(state, [](Animator&, int, int) {});
}
BENCHMARK(AnimationFrame)->Arg(60)->Arg(600)->Unit(benchmark::kMicrosecond);

// The same crowd standing in a ring about the main camera, posing as their places allow: most
// stand outside its view and some beyond the far distance.
void AnimationFrameAroundTheCamera(benchmark::State& state)
{
    Engine::Reset();
    engine::Content::SetRoot(SPELLHANDS_CONTENT_DIR);
    GameObject& eye = GameObject::Create("Eye");
    eye.SetTag(engine::Camera::kMainCameraTag);
    eye.AddComponent<engine::Camera>();
    RunCrowd(state, [](Animator& animator, int i, int count) {
        const float bearing = 6.2831853f * static_cast<float>(i) / static_cast<float>(count);
        const float distance = 5.0f + static_cast<float>(i % 8) * 5.0f;
        animator.transform().SetPosition({distance * std::sin(bearing), 0.0f, distance * std::cos(bearing)});
        animator.cullingMode = engine::AnimatorCullingMode::ReduceWhenUnseen;
    });
}
BENCHMARK(AnimationFrameAroundTheCamera)->Arg(60)->Arg(600)->Unit(benchmark::kMicrosecond);

} // namespace
