/*
 * Hangs handlers on single phases of the frame, lets them record what the engine's state is at
 * that moment, and checks the records once the frames have run. Add registers a handler and keeps
 * its id, Frames drives the engine, and TearDown takes the handlers out again. The handlers write
 * into locals of the test body, so the checks stay in the test and not in a callback.
 */
#include <vector>

#include <gtest/gtest.h>

#include "engine/Engine.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSource.h"
#include "engine/input/Input.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/TrailRenderer.h"
#include "engine/scene/GameObject.h"
#include "support/EngineFixture.h"

namespace engine::testing {
namespace {

// What code above the engine sees from its slot in the frame: the engine's own systems of the
// moment have already run, except the audio mix, which comes after the window's drawing.
class PhaseHandlerSlots : public EngineFixture {
protected:
    void TearDown() override
    {
        // The handlers hold references to locals of a test body that has already returned, so they
        // go first, before the base teardown.
        for (const int id : handlers_)
            Engine::RemovePhaseHandler(id);
        EngineFixture::TearDown();
    }

    void Add(FramePhase phase, Engine::PhaseHandler handler) { handlers_.push_back(Engine::AddPhaseHandler(phase, std::move(handler))); }

private:
    std::vector<int> handlers_;
};

TEST_F(PhaseHandlerSlots, ABeginFrameHandlerSeesTheTouchOfThisFrame)
{
    std::vector<bool> began;
    Add(FramePhase::BeginFrame, [&] { began.push_back(Input::touchBegan()); });
    Input::SetPointer(true, {10, 20});
    Frames(2);
    EXPECT_EQ(began, (std::vector<bool>{true, false}));
}

TEST_F(PhaseHandlerSlots, APhysicsStepHandlerSeesTheBodyTheStepHasMoved)
{
    GameObject& ball = GameObject::Create("Ball");
    ball.transform().SetPosition({0, 10, 0});
    ball.AddComponent<SphereCollider>();
    ball.AddComponent<Rigidbody>();
    std::vector<float> heights;
    Add(FramePhase::PhysicsStep, [&] { heights.push_back(ball.transform().position().y); });
    // A frame need not contain a physics step, so frames run until one has reported a height.
    while (heights.empty())
        Frames(1);
    EXPECT_LT(heights.front(), 10.0f);
}

TEST_F(PhaseHandlerSlots, ARenderHandlerSeesThisFramesTrailAndRunsBeforeTheAudioMix)
{
    TrailRenderer& trail = GameObject::Create("Shot").AddComponent<TrailRenderer>();
    AudioSource& source = GameObject::Create("Emitter").AddComponent<AudioSource>();
    source.clip = AudioClip::Generate("Hum", 1.0f, AudioMixer::kFrameSampleRate, [](double) { return 0.1f; });
    source.Play();
    // -1 is neither a point count nor a playing time, so a handler that never ran fails the
    // checks.
    int trailPoints = -1;
    float playedBeforeMix = -1.0f;
    Add(FramePhase::Render, [&] {
        trailPoints = trail.positionCount();
        playedBeforeMix = source.time();
    });
    Frames(1);
    EXPECT_EQ(trailPoints, 1);
    EXPECT_EQ(playedBeforeMix, 0.0f);
    EXPECT_GT(source.time(), 0.0f);
}

} // namespace
} // namespace engine::testing
