/*
 * Checks that an enemy's strike is heard through a pooled audio emitter. The scene links an
 * EnemySounds component to an Enemy, and raising OnAttack by hand stands in for a real strike. The
 * clip comes from the randomSlash hook, so a test chooses whether there is one. Counting the
 * emitters then tells whether the pool was used.
 */
#include <gtest/gtest.h>

#include "EnemyFixture.h"
#include "engine/audio/AudioSource.h"
#include "engine/scene/Objects.h"
#include "game/enemies/Enemy.h"
#include "game/enemies/EnemySounds.h"

namespace game::testing {
namespace {

class Sounds : public EnemyFixture {
protected:
    std::string SceneText() const override
    {
        return R"({"objects": [
          {"name": "Frame", "components": [{"type": "Observer"}, {"type": "UpdateManager"}, {"type": "UsefulMethods"},
                                           {"type": "ObjectPooler", "pools": ["audio/AudioSourcePool.json"]}]},
          {"name": "Striker", "position": [2, 0, 5], "components": [{"type": "Enemy", "id": "enemy"},
                                                                     {"type": "EnemySounds", "enemy": {"ref": "enemy"}}]}
        ]})";
    }
    // Inactive emitters are included, so an empty result means that none was ever created, not
    // merely that all are back in the pool.
    [[nodiscard]] static std::vector<engine::AudioSource*> Emitters() { return engine::FindObjectsOfType<engine::AudioSource>(true); }
};

TEST_F(Sounds, AStrikePlaysASlashFromAPooledEmitterWhereTheEnemyStandsUntilTheClipEnds)
{
    const engine::AudioClipPtr slash = engine::AudioClip::Generate("Slash", 0.5f, 8000, [](double) { return 0.1f; });
    // The lambda holds its own copy of the clip pointer, so the hook does not depend on the test's
    // local variable.
    EnemyFeedback::hooks().randomSlash = [slash] { return slash; };
    engine::FindObjectOfType<Enemy>()->OnAttack.Raise();

    ASSERT_EQ(Emitters().size(), 1u);
    engine::AudioSource& emitter = *Emitters().front();
    EXPECT_EQ(emitter.transform().position(), glm::vec3(2, 0, 5));
    EXPECT_EQ(emitter.playingOneShots(), 1);
    EXPECT_GE(emitter.pitch, 0.9f);
    EXPECT_LE(emitter.pitch, 1.1f);
    // The clip lasts 0.5 s. After 27 frames, 0.45 s, the emitter must still be out; after 32,
    // about 0.53 s, it must be back. A pitch of 0.9 would stretch the sound to about 0.56 s, so
    // the return goes by the clip's own length.
    Frames(27);
    EXPECT_TRUE(emitter.gameObject().activeSelf());
    Frames(5);
    EXPECT_FALSE(emitter.gameObject().activeSelf()) << "back in its pool after the clip's length";
}

TEST_F(Sounds, WithoutAClipNoEmitterIsTaken)
{
    // No hook is set here, so the strike finds no clip and must not take an emitter for nothing.
    engine::FindObjectOfType<Enemy>()->OnAttack.Raise();
    EXPECT_TRUE(Emitters().empty());
}

TEST_F(Sounds, ADisabledSoundPlayerNoLongerHearsTheStrikes)
{
    const engine::AudioClipPtr slash = engine::AudioClip::Generate("Slash", 0.5f, 8000, [](double) { return 0.1f; });
    EnemyFeedback::hooks().randomSlash = [slash] { return slash; };
    engine::FindObjectOfType<EnemySounds>()->SetEnabled(false);
    engine::FindObjectOfType<Enemy>()->OnAttack.Raise();
    EXPECT_TRUE(Emitters().empty());
}

} // namespace
} // namespace game::testing
