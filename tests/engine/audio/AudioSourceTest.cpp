/*
 * Checks playback of an audio source in two ways: by stepping engine frames and reading the
 * position, and by pulling mixed samples from the mixer as an output device would. Each test gets
 * a fresh source on an object named Emitter and feeds it clips of constant level, so the expected
 * output is a plain sum of level times volume. Sixty frames make one second here. Pull switches
 * the mixer to device mode, which is shared static state, so the tests step their frames before
 * the first Pull and TearDown switches the mode off again.
 */
#include <vector>

#include <gtest/gtest.h>

#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Time.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Objects.h"
#include "support/EngineFixture.h"

namespace engine::testing {
namespace {

constexpr int kRate = AudioMixer::kFrameSampleRate;

// The wave ignores its time argument, so a sample has the same value wherever playback stands. The
// clip uses the rate that Pull mixes at, so at normal pitch one output frame advances the clip by
// one sample.
AudioClipPtr Constant(const char* name, float seconds, float level)
{
    return AudioClip::Generate(name, seconds, kRate, [level](double) { return level; });
}

class AudioSourceTest : public EngineFixture {
protected:
    void SetUp() override
    {
        EngineFixture::SetUp();
        // The game object owns the component; the fixture only borrows the pointer.
        source = &GameObject::Create("Emitter").AddComponent<AudioSource>();
    }

    void TearDown() override
    {
        // The flag is static and would otherwise carry over into the next test, where playback is
        // expected to follow the frames.
        AudioMixer::SetDevicePulls(false);
        EngineFixture::TearDown();
    }

    // What the device would hear next, as the window front end would pull it.
    static std::vector<float> Pull(int frames)
    {
        AudioMixer::SetDevicePulls(true);
        // The buffer starts at -1 so that a mixer that wrote nothing could not pass for silence:
        // the tests for muted and disabled sources expect exact zeros.
        std::vector<float> out(static_cast<std::size_t>(frames), -1.0f);
        AudioMixer::Mix(out.data(), frames, kRate);
        return out;
    }

    AudioSource* source = nullptr;
};

TEST_F(AudioSourceTest, PlaybackPositionFollowsRealTimeWhateverTheTimeScale)
{
    // Zero and near-zero scales would freeze or crawl if playback used scaled time. Each round
    // plays a new clip from its start, so the position must reach 1 s every time.
    for (const float scale : {1.0f, 0.0f, 0.001f}) {
        SCOPED_TRACE(scale);
        Time::SetTimeScale(scale);
        source->clip = Constant("Long", 3.0f, 0.1f);
        source->Play();
        Frames(60);
        EXPECT_TRUE(source->isPlaying());
        EXPECT_NEAR(source->time(), 1.0f, 1e-4f);
    }
}

TEST_F(AudioSourceTest, AClipStopsAtItsEndUnlessItLoops)
{
    source->clip = Constant("Half", 0.5f, 0.1f);
    source->Play();
    // 29 frames are about 0.483 s, just short of the 0.5 s clip; two more make about 0.517 s, past
    // its end. The position then reads zero again.
    Frames(29);
    EXPECT_TRUE(source->isPlaying());
    Frames(2);
    EXPECT_FALSE(source->isPlaying());
    EXPECT_EQ(source->time(), 0.0f);

    source->loop = true;
    source->Play();
    Frames(45);
    EXPECT_TRUE(source->isPlaying());
    // 45 frames are 0.75 s, which wraps once around the 0.5 s clip and leaves 0.25 s.
    EXPECT_NEAR(source->time(), 0.25f, 1e-4f);
}

TEST_F(AudioSourceTest, PitchScalesThePlaybackSpeed)
{
    source->clip = Constant("Long", 3.0f, 0.1f);
    source->pitch = 1.1f;
    source->Play();
    Frames(60);
    EXPECT_NEAR(source->time(), 1.1f, 1e-4f);
}

// The fire sound is asked for every frame of a continuous attack and restarted only when it is
// not playing or is past seven-eighths of its clip, which keeps it going without gaps.
TEST_F(AudioSourceTest, TheFireSoundPatternRestartsOnlyPastSevenEighthsAndNeverFallsSilent)
{
    const AudioClipPtr fire = Constant("Fire", 1.0f, 0.1f);
    int starts = 0;
    // Assigning the clip and calling Play on a source that is still playing starts it again from
    // the beginning.
    auto playFireSound = [&] {
        if (source->isPlaying() && source->time() < 0.875f * fire->length())
            return;
        source->clip = fire;
        source->Play();
        ++starts;
    };
    // The position is sampled after each frame, so this catches the furthest point reached before
    // a restart.
    float latest = 0.0f;
    for (int frame = 0; frame < 180; ++frame) {
        playFireSound();
        EXPECT_TRUE(source->isPlaying()) << "frame " << frame;
        Frames(1);
        latest = std::max(latest, source->time());
    }
    // 0.875 s is 52.5 frames: the sound restarts every 53 frames.
    EXPECT_EQ(starts, 4);
    // The restart check runs once per frame, so the position may pass the threshold by up to one
    // frame: 53 / 60 is about 0.883 s, below the limit of about 0.892 s.
    EXPECT_LT(latest, 0.875f + 1.0f / 60.0f + 1e-4f);
}

TEST_F(AudioSourceTest, AOneShotPlaysOverTheMainClipWithoutChangingIt)
{
    const AudioClipPtr music = Constant("Music", 2.0f, 0.25f);
    const AudioClipPtr step = Constant("Step", 0.1f, 1.0f);
    source->clip = music;
    source->Play();
    Frames(30);
    source->PlayOneShot(step, 0.5f);
    EXPECT_EQ(source->clip, music);
    EXPECT_TRUE(source->isPlaying());
    EXPECT_NEAR(source->time(), 0.5f, 1e-4f);
    EXPECT_EQ(source->playingOneShots(), 1);

    // The first sample holds both sounds: the music at 0.25 plus the step at level 1.0 times its
    // volume 0.5. From here the position moves with the samples pulled, not with frames.
    const std::vector<float> heard = Pull(100);
    EXPECT_FLOAT_EQ(heard.front(), 0.25f + 0.5f);
    EXPECT_NEAR(source->time(), 0.5f + 100.0f / kRate, 1e-5f);

    // The step lasts a tenth of a second, and 100 of its frames are already gone, so this pull
    // runs past its end while the 2 s music goes on.
    Pull(kRate / 10);
    EXPECT_EQ(source->playingOneShots(), 0);
    EXPECT_FLOAT_EQ(Pull(1).front(), 0.25f);
}

TEST_F(AudioSourceTest, AOneShotOnAQuietSourcePlaysAloneAndDoesNotCountAsPlaying)
{
    source->PlayOneShot(Constant("Step", 0.1f, 0.8f), 1.0f);
    EXPECT_FALSE(source->isPlaying());
    EXPECT_FLOAT_EQ(Pull(1).front(), 0.8f);
}

TEST_F(AudioSourceTest, MutingSilencesASourceButItsPlaybackGoesOn)
{
    source->clip = Constant("Music", 2.0f, 0.25f);
    source->Play();
    source->PlayOneShot(Constant("Step", 1.0f, 1.0f));
    source->mute = true;
    Frames(30);
    EXPECT_EQ(Pull(10), std::vector<float>(10, 0.0f));
    EXPECT_NEAR(source->time(), 0.5f + 10.0f / kRate, 1e-5f);
    source->mute = false;
    // Both sounds went on while muted, so they are heard again at once: 0.25 from the music plus
    // 1.0 from the one-shot.
    EXPECT_FLOAT_EQ(Pull(1).front(), 1.25f);
}

TEST_F(AudioSourceTest, ADisabledSourceIsSilentAndIgnoresPlayCalls)
{
    source->clip = Constant("Music", 2.0f, 0.25f);
    source->Play();
    source->SetEnabled(false);
    EXPECT_FALSE(source->isPlaying());
    source->Play();
    source->PlayOneShot(Constant("Step", 0.1f, 1.0f));
    EXPECT_FALSE(source->isPlaying());
    EXPECT_EQ(source->playingOneShots(), 0);
    EXPECT_EQ(Pull(10), std::vector<float>(10, 0.0f));

    // Enabling alone is not relied on to resume the music; Play is called again.
    source->SetEnabled(true);
    source->Play();
    EXPECT_TRUE(source->isPlaying());
}

TEST_F(AudioSourceTest, PlayingWithoutAClipDoesNothingAndSaysSoOnce)
{
    source->Play();
    source->Play();
    EXPECT_FALSE(source->isPlaying());
    int errors = 0;
    for (const Log::Entry& entry : Log::Recent())
        errors += entry.type == LogType::Error && entry.message.find("'Emitter'") != std::string::npos;
    EXPECT_EQ(errors, 1);
}

TEST_F(AudioSourceTest, StopEndsTheMainClipAndTheOneShots)
{
    source->clip = Constant("Music", 2.0f, 0.25f);
    source->Play();
    source->PlayOneShot(Constant("Step", 1.0f, 1.0f));
    source->Stop();
    EXPECT_FALSE(source->isPlaying());
    EXPECT_EQ(source->time(), 0.0f);
    EXPECT_EQ(source->playingOneShots(), 0);
}

TEST_F(AudioSourceTest, SourcesFromASceneFileCarryTheirSettingsAndAPlayOnAwakeSourceStartsAtOnce)
{
    AddScene("Sound", R"({"objects": [{"name": "Speaker", "components": [
        {"type": "AudioSource", "volume": 0.5, "pitch": 0.9, "loop": true, "mute": true}]}]})");
    ASSERT_TRUE(SceneManager::LoadSceneNow("Sound"));
    auto* loaded = FindObjectOfType<AudioSource>();
    ASSERT_NE(loaded, nullptr);
    EXPECT_FLOAT_EQ(loaded->volume, 0.5f);
    EXPECT_FLOAT_EQ(loaded->pitch, 0.9f);
    EXPECT_TRUE(loaded->loop);
    EXPECT_TRUE(loaded->mute);

    GameObject& holder = GameObject::Create("Ambience");
    // The object stays inactive while it is set up, so the clip and playOnAwake are in place when
    // activation starts the source.
    holder.SetActive(false);
    AudioSource& ambience = holder.AddComponent<AudioSource>();
    ambience.clip = Constant("Wind", 1.0f, 0.1f);
    ambience.playOnAwake = true;
    holder.SetActive(true);
    EXPECT_TRUE(ambience.isPlaying());
}

// The missing clip makes the whole scene load fail, and the logged error contains the clip's path.
TEST_F(AudioSourceTest, AMissingClipFileIsALoadErrorNamingTheField)
{
    AddScene("Broken", R"({"objects": [{"name": "Speaker", "components": [{"type": "AudioSource", "clip": "sounds/none.wav"}]}]})");
    EXPECT_FALSE(SceneManager::LoadSceneNow("Broken"));
    EXPECT_TRUE(Log::Contains(LogType::Error, "sounds/none.wav"));
}

} // namespace
} // namespace engine::testing
