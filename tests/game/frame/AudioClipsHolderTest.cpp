/*
 * Checks how the clip holder turns sound recipes into clips, finds them by gun, explosion or
 * index, and reports bad data. Tests load either the game's own holder or a small one written
 * inline, then compare the clips it returns and search the log for its complaints. Two kinds of
 * bad data are kept apart: missing or repeated entries are logged and the holder still works,
 * while a path that cannot be resolved to a recipe fails the whole load.
 */
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/scene/Objects.h"
#include "game/GameFixture.h"
#include "game/frame/AudioClipsHolder.h"

namespace game::testing {
namespace {

class Clips : public GameFixture {
protected:
    // Returns null when the scene fails to load, which is how the test of broken paths sees its
    // failure; the other callers assert that the result is not null.
    AudioClipsHolder* Load(const std::string& holderJson)
    {
        AddScene("Level", R"({"objects": [{"name": "Clips", "components": [)" + holderJson + "]}]}");
        if (!engine::SceneManager::LoadSceneNow("Level"))
            return nullptr;
        return engine::FindObjectOfType<AudioClipsHolder>();
    }
};

TEST_F(Clips, TheGameClipsAreMadeFromTheirRecipesAndFoundByGunAndExplosion)
{
    AddScene("Level", R"({"objects": [{"prefab": "audio/AudioClipsHolder.json"}]})");
    ASSERT_TRUE(engine::SceneManager::LoadSceneNow("Level"));
    const AudioClipsHolder* holder = AudioClipsHolder::Instance();
    ASSERT_NE(holder, nullptr);
    // Covers the eleven gun values 0 to 10; each needs a fire sound and a shot sound, and the two
    // must be different clips.
    for (int gun = 0; gun <= 10; ++gun) {
        const auto type = static_cast<GunType>(gun);
        ASSERT_NE(holder->FireSound(type), nullptr) << engine::EnumName(type);
        ASSERT_NE(holder->ShotSound(type), nullptr) << engine::EnumName(type);
        EXPECT_NE(holder->FireSound(type), holder->ShotSound(type));
        EXPECT_GT(holder->FireSound(type)->length(), 0.0f);
    }
    EXPECT_NE(holder->FireSound(GunType::FireGun), holder->FireSound(GunType::IceGun));
    for (const ExplosionType explosion : {ExplosionType::Barrel, ExplosionType::Stone, ExplosionType::Water})
        EXPECT_NE(holder->ExplosionSound(explosion), nullptr);
    EXPECT_NE(holder->FootStep(0), holder->FootStep(1));
    EXPECT_NE(holder->RandomSlash(), nullptr);
    EXPECT_FALSE(engine::Log::Contains(engine::LogType::Error, "AudioClipsHolder"));
}

TEST_F(Clips, ARecipeSoundsTheSameOnEveryRunAndStaysWithinItsVolume)
{
    AudioClipsHolder* holder = Load(R"({"type": "AudioClipsHolder", "footSteps": ["audio/FootStep0.json", "audio/FootStep1.json"],
        "swordSlashes": ["audio/SwordSlash0.json"]})");
    ASSERT_NE(holder, nullptr);
    const engine::AudioClipPtr step = holder->FootStep(0);
    ASSERT_NE(step, nullptr);
    // These values have to match audio/FootStep0.json, so a change to that recipe must be repeated
    // here. The seed is among them because the noise has to come out the same each time for the
    // samples to be equal.
    SoundRecipe again;
    again.seconds = 0.35f;
    again.toneHz = 70;
    again.noise = 0.8f;
    again.decay = 18;
    again.volume = 0.3f;
    again.seed = 1;
    ASSERT_NE(again.Clip(), nullptr);
    EXPECT_EQ(again.Clip()->samples(), step->samples());
    float loudest = 0.0f;
    for (const float sample : step->samples())
        loudest = std::max(loudest, std::abs(sample));
    // The lower bound rules out a clip that is silent and would pass the volume check for free;
    // the upper one is the recipe's volume.
    EXPECT_GT(loudest, 0.05f);
    EXPECT_LE(loudest, 0.3f);
}

TEST_F(Clips, ASecondEntryForTheSameGunIsLoggedAndTheFirstStands)
{
    // Steps and slashes are filled in, so the lists with repeated entries are the only thing wrong
    // with this holder.
    AudioClipsHolder* holder = Load(R"({"type": "AudioClipsHolder", "footSteps": ["audio/FootStep0.json", "audio/FootStep1.json"],
        "swordSlashes": ["audio/SwordSlash0.json"],
        "gunSounds": [{"gunType": "IceGun", "fireSound": "audio/IceGunFire.json", "shotSound": "audio/IceGunShot.json"},
                      {"gunType": "IceGun", "fireSound": "audio/FireGunFire.json", "shotSound": "audio/FireGunShot.json"}],
        "explosionSounds": [{"explosionType": "Stone", "explosionSound": "audio/StoneExplosion.json"},
                            {"explosionType": "Stone", "explosionSound": "audio/WaterExplosion.json"}]})");
    ASSERT_NE(holder, nullptr);
    // Both entries stay in the list and only the lookup prefers the first, so IceGun must give the
    // clip of entry 0 and not the fire gun's clip from entry 1.
    EXPECT_EQ(holder->FireSound(GunType::IceGun), holder->gunSounds[0].fireSound.clip);
    EXPECT_EQ(holder->ExplosionSound(ExplosionType::Stone), holder->explosionSounds[0].explosionSound.clip);
    EXPECT_TRUE(engine::Log::Contains(engine::LogType::Error, "gunSounds names IceGun twice"));
    EXPECT_TRUE(engine::Log::Contains(engine::LogType::Error, "explosionSounds names Stone twice"));
}

TEST_F(Clips, MissingClipsAreLoggedAtLoadAndAnswerSilence)
{
    AudioClipsHolder* holder = Load(R"({"type": "AudioClipsHolder", "footSteps": ["audio/FootStep0.json"]})");
    ASSERT_NE(holder, nullptr);
    EXPECT_TRUE(engine::Log::Contains(engine::LogType::Error, "footSteps holds 1 clips"));
    EXPECT_TRUE(engine::Log::Contains(engine::LogType::Error, "swordSlashes is empty"));
    // Index 0 is the only step present; one past the end and a negative index both have to give
    // null instead of reading outside the list.
    EXPECT_NE(holder->FootStep(0), nullptr);
    EXPECT_EQ(holder->FootStep(1), nullptr);
    EXPECT_EQ(holder->FootStep(-1), nullptr);
    EXPECT_EQ(holder->RandomSlash(), nullptr);
    EXPECT_EQ(holder->FireSound(GunType::FireGun), nullptr);
    EXPECT_EQ(holder->ExplosionSound(ExplosionType::Water), nullptr);
}

TEST_F(Clips, ABrokenClipPathIsALoadErrorNamingTheField)
{
    EXPECT_EQ(Load(R"({"type": "AudioClipsHolder", "footSteps": ["audio/NoSuchStep.wav"]})"), nullptr);
    EXPECT_TRUE(engine::Log::Contains(engine::LogType::Error, "footSteps"));
    // This file exists but describes something else, so the failure comes from its type and not
    // from a missing path.
    EXPECT_EQ(Load(R"({"type": "AudioClipsHolder", "footSteps": ["audio/AudioSourcePool.json"]})"), nullptr);
    EXPECT_TRUE(engine::Log::Contains(engine::LogType::Error, "is not a SoundRecipe"));
}

TEST_F(Clips, ARecipeWithoutALengthGivesNoClip)
{
    // Covers zero, a negative length, one that is too long and NaN. NaN compares false with every
    // number, so a plain test for seconds <= 0 would let it through.
    for (const float seconds : {0.0f, -1.0f, 11.0f, std::numeric_limits<float>::quiet_NaN()}) {
        SoundRecipe recipe;
        recipe.seconds = seconds;
        EXPECT_EQ(recipe.Clip(), nullptr) << seconds;
    }
    EXPECT_TRUE(engine::Log::Contains(engine::LogType::Error, "seconds must be above 0"));
}

} // namespace
} // namespace game::testing
