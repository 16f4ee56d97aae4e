/*
 * Checks that audio sources with an AudioActivityChanger are switched on and off by the sound
 * setting. One scene holds two such sources, one without a changer for comparison and one on an
 * inactive object. The tests change the setting either through Settings, which should reach active
 * sources at once, or in the stored preferences, which should be read when an emitter becomes
 * active.
 */
#include <gtest/gtest.h>

#include "engine/audio/AudioSource.h"
#include "engine/scene/Objects.h"
#include "engine/storage/Prefs.h"
#include "game/GameFixture.h"
#include "game/frame/Settings.h"

namespace game::testing {
namespace {

constexpr const char* kScene = R"({"objects": [
  {"name": "Hub", "components": [{"type": "Observer"}]},
  {"name": "Settings", "components": [{"type": "Settings"}]},
  {"name": "Music", "components": [{"type": "AudioSource", "id": "a"}, {"type": "AudioActivityChanger", "source": {"ref": "a"}}]},
  {"name": "Steps", "components": [{"type": "AudioSource", "id": "b"}, {"type": "AudioActivityChanger", "source": {"ref": "b"}}]},
  {"name": "Unfollowed", "components": [{"type": "AudioSource"}]},
  {"name": "Sleeping", "active": false, "components": [{"type": "AudioSource", "id": "c"}, {"type": "AudioActivityChanger", "source": {"ref": "c"}}]}
]})";

class Emitters : public GameFixture {
protected:
    void Load()
    {
        AddScene("Level", kScene);
        ASSERT_TRUE(engine::SceneManager::LoadSceneNow("Level"));
        Frames(1);
        settings = engine::FindObjectOfType<Settings>();
        ASSERT_NE(settings, nullptr);
    }
    [[nodiscard]] static engine::AudioSource& Source(const char* name)
    {
        // The true argument includes inactive objects; without it "Sleeping" could not be found
        // before it is activated.
        for (engine::AudioSource* source : engine::FindObjectsOfType<engine::AudioSource>(true))
            if (source->gameObject().name() == name)
                return *source;
        // The function returns a reference and has no null to offer, so a wrong name ends the test
        // with an exception.
        throw std::runtime_error(name);
    }
    Settings* settings = nullptr;
};

TEST_F(Emitters, SwitchingSoundOffSilencesEveryFollowingEmitterAtOnce)
{
    Load();
    EXPECT_TRUE(Source("Music").enabled());
    // CheckSound flips the setting: this call turns sound off and the second one below turns it on
    // again.
    settings->CheckSound();
    EXPECT_FALSE(Source("Music").enabled());
    EXPECT_FALSE(Source("Steps").enabled());
    EXPECT_TRUE(Source("Unfollowed").enabled()) << "only emitters with a changer follow the setting";
    settings->CheckSound();
    EXPECT_TRUE(Source("Music").enabled());
    EXPECT_TRUE(Source("Steps").enabled());
}

TEST_F(Emitters, AnEmitterEnabledLaterTakesTheSettingAsItIsThen)
{
    // Must come before Load, because the emitters take the stored value as the scene starts.
    engine::Prefs::SetInt("SoundsEnabled", 0);
    Load();
    EXPECT_FALSE(Source("Music").enabled()) << "stored off at start";
    // Written straight to the preferences without going through Settings, so the emitter has to
    // read the value itself when it is activated.
    engine::Prefs::SetInt("SoundsEnabled", 1);
    Source("Sleeping").gameObject().SetActive(true);
    EXPECT_TRUE(Source("Sleeping").enabled());
}

} // namespace
} // namespace game::testing
