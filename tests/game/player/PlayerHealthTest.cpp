/*
 * Follows the player's health through hits, the wait and refill after them, and the loss of a
 * level, together with the vignette that shows the hurt as its alpha. The tests call TakeDamage
 * directly and listen on the Observer for the reported hurt and the lost level. Raising
 * OnStartGame fills the health to its maximum, so what a hit does depends on whether that came
 * first. Time is counted in frames of a sixtieth of a second: a refill waits 120 frames and then
 * takes 60.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/scene/GameObject.h"
#include "engine/scene/Objects.h"
#include "engine/ui/Image.h"
#include "game/GameFixture.h"
#include "game/frame/Observer.h"
#include "game/player/PlayerHealth.h"
#include "game/player/PlayerHealthVignette.h"

namespace game::testing {
namespace {

// The frame services, a player body and the vignette on a canvas. The shipped progression data
// gives a health of 3 at the stored upgrade level 0.
constexpr const char* kScene = R"({"objects": [
  {"name": "Frame", "components": [{"type": "Observer"}, {"type": "UsefulMethods"}, {"type": "GameConstants"},
                                   {"type": "PlayerProgress", "progressionData": "data/ProgressionData.json"}]},
  {"name": "Player", "tag": "Player", "components": [{"type": "PlayerHealth"}]},
  {"name": "Canvas", "components": [{"type": "RectTransform"}, {"type": "Canvas"}], "children": [
    {"name": "Vignette", "id": "vignette", "components": [
      {"type": "RectTransform"}, {"type": "Image", "color": [1, 0, 0, 0]},
      {"type": "PlayerHealthVignette", "vignette": {"ref": "vignette"}}]}]}
]})";

class PlayerHealthFixture : public GameFixture {
protected:
    void SetUp() override
    {
        GameFixture::SetUp();
        AddScene("Health", kScene);
        ASSERT_TRUE(engine::SceneManager::LoadSceneNow("Health"));
        hub = Observer::Instance();
        health = engine::FindObjectOfType<PlayerHealth>();
        // This finds the vignette because it is the scene's one Image; a second one would make the
        // choice unclear.
        vignette = engine::FindObjectOfType<engine::Image>();
        hub->OnPlayerDamaged.Add([this](float hurt) { reported.push_back(hurt); });
        hub->OnLoseLevel.Add([this] { ++losses; });
        Frames(1);
    }
    // Kept out of SetUp so that tests can act on a player whose game has not started and whose
    // health is still 0.
    void StartGame() { hub->OnStartGame.Raise(); }
    [[nodiscard]] float Alpha() const { return vignette->color().a; }

    Observer* hub = nullptr;
    PlayerHealth* health = nullptr;
    engine::Image* vignette = nullptr;
    std::vector<float> reported;
    int losses = 0;
};

TEST_F(PlayerHealthFixture, WithThreePointsTheHitsReportAHalfThenFullHurtAndTheThirdLosesTheLevelOnce)
{
    StartGame();
    ASSERT_EQ(health->MaxHealth(), 3.0f);
    health->TakeDamage();
    health->TakeDamage();
    EXPECT_EQ(losses, 0);
    health->TakeDamage();
    health->TakeDamage();
    // The hurt is (maximum - health) / (maximum - 1), capped at 1. With 3 points the first hit
    // gives (3 - 2) / 2 = 0.5 and the second (3 - 1) / 2 = 1, so the vignette is full when one
    // point is left.
    EXPECT_EQ(reported, (std::vector<float>{0.5f, 1.0f, 1.0f, 1.0f}));
    EXPECT_EQ(health->CurrentHealth(), -1.0f) << "later hits still lower the value";
    EXPECT_EQ(losses, 1);
    EXPECT_FALSE(hub->IsGameLaunched());
}

TEST_F(PlayerHealthFixture, OnlyTwoSecondsWithoutAHitStartTheRefillWhichReachesFullOneSecondLater)
{
    StartGame();
    health->TakeDamage();
    Frames(114); // 1.9 s
    // Comes 0.1 s before the refill would start. The 114 frames after it add up to 3.8 s since the
    // first hit, so a wait that ignored the second hit would be over by now.
    health->TakeDamage();
    Frames(114);
    EXPECT_FALSE(health->IsRefilling());
    EXPECT_EQ(health->CurrentHealth(), 1.0f);
    EXPECT_FLOAT_EQ(Alpha(), 1.0f);

    // Makes 122 frames since the last hit, about 2.03 s, so the refill has just begun and the
    // health lies between 1 and 3.
    Frames(8); // past 2 s since the last hit
    ASSERT_TRUE(health->IsRefilling());
    EXPECT_GT(health->CurrentHealth(), 1.0f);
    EXPECT_LT(health->CurrentHealth(), 3.0f);
    Frames(60);
    EXPECT_FALSE(health->IsRefilling());
    EXPECT_FLOAT_EQ(health->CurrentHealth(), 3.0f);
    EXPECT_FLOAT_EQ(Alpha(), 0.0f);
    Frames(300);
    EXPECT_FALSE(health->IsRefilling()) << "no second refill starts without a hit";
}

TEST_F(PlayerHealthFixture, AHitDuringARefillCancelsItAndReportsFromTheHealthReached)
{
    StartGame();
    health->TakeDamage();
    health->TakeDamage();
    // The first 121 frames outlast the wait and the other 20 run a third of the refill.
    Frames(121 + 20);
    ASSERT_TRUE(health->IsRefilling());
    const float reached = health->CurrentHealth();
    ASSERT_GT(reached, 1.0f);
    ASSERT_LT(reached, 3.0f);

    health->TakeDamage();
    EXPECT_FALSE(health->IsRefilling());
    EXPECT_FLOAT_EQ(health->CurrentHealth(), reached - 1.0f);
    // This has no cap at 1, so it holds only if the refill has reached at least 2. From 2.2, for
    // example, the hit leaves 1.2 and reports (3 - 1.2) / 2 = 0.9.
    EXPECT_FLOAT_EQ(reported.back(), (3.0f - (reached - 1.0f)) / 2.0f);
    EXPECT_FLOAT_EQ(Alpha(), reported.back());
    Frames(60);
    EXPECT_FLOAT_EQ(health->CurrentHealth(), reached - 1.0f) << "the wait starts again";
}

TEST_F(PlayerHealthFixture, AHitBeforeTheGameStartsReportsAFullyHurtPlayerNotADivisionByAZeroMaximum)
{
    health->TakeDamage();
    ASSERT_EQ(reported.size(), 1u);
    EXPECT_EQ(reported.front(), 1.0f);
    EXPECT_EQ(losses, 0) << "no level is being played";
    StartGame();
    EXPECT_EQ(health->CurrentHealth(), 3.0f);
    health->TakeDamage();
    health->TakeDamage();
    health->TakeDamage();
    EXPECT_EQ(losses, 1) << "a new game may be lost again";
}

TEST_F(PlayerHealthFixture, BeforeTheGameStartsTheRefillComesAfterTwoSecondsAndOnlyClearsTheVignette)
{
    // Set by hand, since no hit has been taken; the refill must fade this alpha while leaving the
    // red alone.
    vignette->SetColor({1, 0, 0, 0.7f});
    Frames(130);
    EXPECT_TRUE(health->IsRefilling());
    Frames(70);
    EXPECT_EQ(health->CurrentHealth(), 0.0f);
    EXPECT_FLOAT_EQ(Alpha(), 0.0f);
    EXPECT_EQ(vignette->color().r, 1.0f);
}

TEST_F(PlayerHealthFixture, ADisabledVignetteNoLongerFollowsTheHealth)
{
    StartGame();
    engine::FindObjectOfType<PlayerHealthVignette>()->SetEnabled(false);
    health->TakeDamage();
    EXPECT_EQ(Alpha(), 0.0f);
    // The search needs true now, because the component was disabled above.
    engine::FindObjectOfType<PlayerHealthVignette>(true)->SetEnabled(true);
    health->TakeDamage();
    EXPECT_EQ(Alpha(), 1.0f);
}

} // namespace
} // namespace game::testing
