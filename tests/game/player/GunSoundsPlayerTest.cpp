/*
 * Checks the two audio emitters behind the gun sounds: where they come from, when the fire clip
 * starts over, and when they must stay silent. Most tests load the player rig, drive
 * GunSoundsPlayer directly and read the state of its fire and shot sources. The last one loads a
 * scene without a pool instead, where the fire source is null.
 */
#include <gtest/gtest.h>

#include "engine/audio/AudioSource.h"
#include "engine/storage/Prefs.h"
#include "game/frame/AudioClipsHolder.h"
#include "game/player/GunSoundsPlayer.h"
#include "game/player/PlayerRig.h"

namespace game::testing {
namespace {

class GunSounds : public PlayerScene {
protected:
    // Returns void because the ASSERT macros leave a function with a plain return.
    void LoadRig()
    {
        Load({{{0, 0, 5}}});
        sounds = engine::FindObjectOfType<GunSoundsPlayer>();
        ASSERT_NE(sounds, nullptr);
        ASSERT_NE(sounds->fireSource(), nullptr);
        ASSERT_NE(sounds->shotSource(), nullptr);
    }
    GunSoundsPlayer* sounds = nullptr;
};

TEST_F(GunSounds, TheEmittersComeFromThePoolAndSitAtThePlayersOrigin)
{
    LoadRig();
    for (engine::AudioSource* source : {sounds->fireSource(), sounds->shotSource()}) {
        EXPECT_EQ(source->transform().parent(), &sounds->transform());
        EXPECT_EQ(source->transform().localPosition(), glm::vec3(0.0f));
        EXPECT_EQ(source->gameObject().name(), "AudioSource");
    }
    // One source holds one clip at a time, so the fire and shot sounds need separate sources to
    // overlap.
    EXPECT_NE(sounds->fireSource(), sounds->shotSource());
}

TEST_F(GunSounds, TheFireSoundRestartsOnceItIsSevenEighthsThrough)
{
    LoadRig();
    engine::AudioSource& fire = *sounds->fireSource();
    const float length = AudioClipsHolder::Instance()->FireSound(GunType::IceGun)->length();
    std::vector<float> restartedAfter;
    float last = 0.0f;
    // Play is requested on each frame, yet the clip must run on between restarts. A restart shows
    // as a playback time lower than the previous sample, and that previous sample is what gets
    // recorded.
    for (int frame = 0; frame < 120; ++frame) {
        sounds->PlayFireSound(GunType::IceGun);
        if (fire.time() < last)
            restartedAfter.push_back(last);
        last = fire.time();
        Frames(1);
    }
    ASSERT_GE(restartedAfter.size(), 2u);
    for (const float position : restartedAfter) {
        // Sampling once per frame can miss the mark by a frame. A clip of 0.8 seconds, for
        // example, would have its mark at 0.7 and be accepted from about 0.683 to 0.717.
        EXPECT_GE(position, 0.875f * length - 1.0f / 60.0f);
        EXPECT_LT(position, 0.875f * length + 1.0f / 60.0f) << "never played to its end";
    }
    EXPECT_EQ(fire.clip, AudioClipsHolder::Instance()->FireSound(GunType::IceGun));
}

TEST_F(GunSounds, AShotPlaysItsClipAndStoppingSilencesBoth)
{
    LoadRig();
    sounds->PlayShotSound(GunType::FireGun);
    sounds->PlayFireSound(GunType::FireGun);
    EXPECT_EQ(sounds->shotSource()->clip, AudioClipsHolder::Instance()->ShotSound(GunType::FireGun));
    EXPECT_TRUE(sounds->shotSource()->isPlaying());
    Frames(3);
    sounds->StopSounds();
    EXPECT_FALSE(sounds->shotSource()->isPlaying());
    EXPECT_FALSE(sounds->fireSource()->isPlaying());
}

TEST_F(GunSounds, WithSoundOffTheGunsAreSilent)
{
    // Stored before the rig loads, so the setting is in place whenever the sounds player reads it.
    engine::Prefs::SetInt("SoundsEnabled", 0);
    LoadRig();
    sounds->PlayFireSound(GunType::FireGun);
    sounds->PlayShotSound(GunType::FireGun);
    EXPECT_FALSE(sounds->fireSource()->isPlaying());
    EXPECT_FALSE(sounds->shotSource()->isPlaying());
}

TEST_F(GunSounds, WithoutThePoolTheGunsAreSilentAndNothingBreaks)
{
    AddScene("Bare", R"({"objects": [{"name": "Hub", "components": [{"type": "Observer"}]},
        {"name": "Sounds", "components": [{"type": "GunSoundsPlayer"}]}]})");
    ASSERT_TRUE(engine::SceneManager::LoadSceneNow("Bare"));
    Frames(1);
    auto* bare = engine::FindObjectOfType<GunSoundsPlayer>();
    ASSERT_NE(bare, nullptr);
    EXPECT_EQ(bare->fireSource(), nullptr);
    // With a null source, these three calls pass simply by returning.
    bare->PlayFireSound(GunType::FireGun);
    bare->PlayShotSound(GunType::FireGun);
    bare->StopSounds();
}

} // namespace
} // namespace game::testing
