/*
 * Drives particle effects frame by frame and checks how many particles are alive, when an effect
 * counts as playing, and how its settings are applied. Effects are built on a hidden object,
 * configured, then shown, after which the tests advance time with Frames(), at sixty frames to a
 * second. Counts follow from emission rate, lifetime and bursts, so the expected values can be
 * worked out by hand.
 */
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/render/ParticleSystem.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Objects.h"
#include "engine/scene/SceneManager.h"
#include "support/EngineFixture.h"

namespace engine::testing {
namespace {

class ParticleSystemTest : public EngineFixture {
protected:
    // A hidden object, so settings are in place before the effect first shows.
    static ParticleSystem& MakeEffect(float rate, float lifetime, bool playOnAwake = true)
    {
        GameObject& object = GameObject::Create("Effect");
        object.SetActive(false);
        ParticleSystem& effect = object.AddComponent<ParticleSystem>();
        effect.SetEmissionRate(rate);
        effect.SetStartLifetime(lifetime);
        effect.SetPlayOnAwake(playOnAwake);
        return effect;
    }
    static void Show(ParticleSystem& effect) { effect.gameObject().SetActive(true); }
};

TEST_F(ParticleSystemTest, AStreamGrowsWithGameTimeUntilParticlesDieAsFastAsTheyAreBorn)
{
    ParticleSystem& effect = MakeEffect(10, 1);
    Show(effect);
    EXPECT_TRUE(effect.isPlaying());
    EXPECT_EQ(effect.particleCount(), 0);

    Frames(30); // half a second at ten a second
    // Ten a second for 0.5 s makes 5. The range allows one fewer, as a birth may fall just past
    // the last frame.
    EXPECT_GE(effect.particleCount(), 4);
    EXPECT_LE(effect.particleCount(), 5);
    Frames(90); // two seconds in: each lives one second
    // Births balance deaths at rate times lifetime, 10 * 1 = 10, although about 20 have been
    // emitted by now.
    EXPECT_GE(effect.particleCount(), 9);
    EXPECT_LE(effect.particleCount(), 10);
}

TEST_F(ParticleSystemTest, AtTimeScaleZeroParticlesNeitherMoveNorAgeNorMultiply)
{
    ParticleSystem& effect = MakeEffect(30, 1);
    Show(effect);
    Frames(20);
    const int before = effect.particleCount();
    ASSERT_GT(before, 0);
    const glm::vec3 firstPosition = effect.particles().front().position;
    const float firstAge = effect.particles().front().age;

    Time::SetTimeScale(0.0f);
    Frames(120);
    EXPECT_EQ(effect.particleCount(), before);
    // Exact comparison is right here: with no time passing, the values must not change at all.
    EXPECT_EQ(effect.particles().front().position, firstPosition);
    EXPECT_EQ(effect.particles().front().age, firstAge);

    Time::SetTimeScale(1.0f);
    Frames(1);
    // The front particle is at most about a third of a second old and lives one second, so it is
    // still there to compare.
    EXPECT_GT(effect.particles().front().age, firstAge);
}

TEST_F(ParticleSystemTest, AOneShotBurstAppearsOnTheFirstFrameAndTheSystemStopsWhenItsLastParticleDies)
{
    ParticleSystem& effect = MakeEffect(0, 0.5f, false);
    effect.SetLooping(false);
    effect.SetDuration(1.0f);
    // A burst is a time within the cycle followed by a particle count: 25 at the very start.
    effect.SetBursts({{0.0f, 25}});
    Show(effect);
    Frames(5);
    EXPECT_EQ(effect.particleCount(), 0) << "not playing on show";

    effect.Play();
    Frames(1);
    EXPECT_EQ(effect.particleCount(), 25);
    // Now 31 frames have passed since Play(), about 0.52 s, just over the 0.5 s lifetime.
    Frames(30);
    EXPECT_EQ(effect.particleCount(), 0);
    EXPECT_TRUE(effect.isPlaying()) << "the cycle of 1 s is not over";
    // At 61 frames, about 1.02 s, the 1 s cycle has ended as well. An effect that isn't looping
    // keeps playing until then, even with no particles left.
    Frames(30);
    EXPECT_FALSE(effect.isPlaying());
    EXPECT_EQ(effect.particleCount(), 0) << "a one-shot burst fires once";
}

TEST_F(ParticleSystemTest, ALoopingBurstFiresOncePerCycle)
{
    // The rate of 0 leaves bursts as the sole source, and the 10 s lifetime keeps early particles
    // alive to be counted.
    ParticleSystem& effect = MakeEffect(0, 10);
    effect.SetDuration(0.5f);
    effect.SetBursts({{0.25f, 3}});
    Show(effect);
    Frames(60); // two cycles
    // Bursts fall at 0.25 s and 0.75 s, so 2 * 3 = 6.
    EXPECT_EQ(effect.particleCount(), 6);
}

TEST_F(ParticleSystemTest, StopEndsEmissionAtOnceAndLetsLiveParticlesRunOut)
{
    ParticleSystem& effect = MakeEffect(20, 0.5f);
    Show(effect);
    Frames(30);
    ASSERT_GT(effect.particleCount(), 0);
    effect.Stop();
    EXPECT_FALSE(effect.isPlaying());
    const int left = effect.particleCount();
    Frames(10);
    EXPECT_LT(effect.particleCount(), left);
    // This makes 40 frames since Stop(), about 0.67 s, longer than the 0.5 s that even the newest
    // particle lives.
    Frames(30);
    EXPECT_EQ(effect.particleCount(), 0);

    effect.Play();
    Frames(30);
    EXPECT_GT(effect.particleCount(), 0);
    // Unlike Stop(), this removes live particles at once, with no frame needed.
    effect.Clear();
    EXPECT_EQ(effect.particleCount(), 0);
}

TEST_F(ParticleSystemTest, APlayOnAwakeEffectRestartsEachTimeItsObjectIsShownAndHidingClearsIt)
{
    ParticleSystem& effect = MakeEffect(0, 5);
    effect.SetBursts({{0.0f, 7}});
    effect.SetDuration(1.0f);
    effect.SetLooping(false);
    Show(effect);
    Frames(1);
    EXPECT_EQ(effect.particleCount(), 7);

    effect.gameObject().SetActive(false);
    EXPECT_EQ(effect.particleCount(), 0);
    EXPECT_FALSE(effect.isPlaying());
    Show(effect);
    Frames(1);
    // Seven again, not fourteen: hiding dropped the old particles, and showing started the cycle
    // over, so the burst at time 0 fired anew.
    EXPECT_EQ(effect.particleCount(), 7);
}

TEST_F(ParticleSystemTest, PlayStartsTheChildEffectsTooAndRunTimeSettingsShapeNewParticles)
{
    ParticleSystem& parent = MakeEffect(0, 1, false);
    GameObject& childObject = GameObject::Create("Embers", &parent.transform());
    ParticleSystem& child = childObject.AddComponent<ParticleSystem>();
    // With this off, showing the parent can't start the child, so its later playing state must
    // come from the parent's Play().
    child.SetPlayOnAwake(false);
    child.SetEmissionRate(60);
    // Without speed, particles stay where they were born, so their distance from the origin tests
    // the shape radius directly.
    child.SetStartSpeed(0);
    child.SetShapeRadius(3);
    child.SetStartLifetime(2.5f);
    Show(parent);
    EXPECT_FALSE(child.isPlaying());

    parent.Play();
    EXPECT_TRUE(child.isPlaying());
    Frames(30);
    // Sixty a second for 0.5 s is about 30, and none die within 2.5 s; 25 leaves some slack.
    ASSERT_GE(child.particleCount(), 25);
    for (const Particle& particle : child.particles()) {
        EXPECT_LE(glm::length(particle.position), 3.0f + 1e-4f);
        EXPECT_FLOAT_EQ(particle.lifetime, 2.5f);
    }
}

TEST_F(ParticleSystemTest, NegativeSettingsInDataAreLoggedWithTheObjectAndMadeZero)
{
    AddScene("Fx", R"({"objects": [{"name": "Sparks", "components": [{"type": "ParticleSystem", "startLifetime": -1, "shapeRadius": -2}]}]})");
    ASSERT_TRUE(SceneManager::LoadSceneNow("Fx"));
    auto* sparks = FindObjectOfType<ParticleSystem>();
    ASSERT_NE(sparks, nullptr);
    EXPECT_EQ(sparks->startLifetime(), 0.0f);
    EXPECT_EQ(sparks->shapeRadius(), 0.0f);
    EXPECT_TRUE(Log::Contains(LogType::Error, "'Sparks'"));
}

} // namespace
} // namespace engine::testing
