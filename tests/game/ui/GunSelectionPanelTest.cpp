/*
 * Plays the wave arena from its start to check when the gun selection panel appears and what it
 * offers. Raising OnStartGame shows the panel and holds the game back; Pick presses an offered gun
 * and runs enough frames for the game to launch. The second test goes on to spawn and defeat the
 * boss, and counts wins through the hub. Tests that need a running arena must therefore call Pick
 * after the start.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>

#include "engine/localization/Localization.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Objects.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Button.h"
#include "game/GameFixture.h"
#include "game/enemies/Enemy.h"
#include "game/enemies/EnemyHealth.h"
#include "game/enemies/WaveSpawner.h"
#include "game/frame/Observer.h"
#include "game/player/Gun.h"
#include "game/player/GunsHolder.h"
#include "game/ui/GunButton.h"
#include "game/ui/GunButtonsHolder.h"
#include "game/ui/GunSelectionPanel.h"
#include "platform/Services.h"
#include "platform/analytics/JsonLinesAnalytics.h"

namespace game::testing {
namespace {

// The shipped wave arena, loaded directly.
class GunSelectionPanelTest : public GameFixture {
protected:
    void SetUp() override
    {
        GameFixture::SetUp();
        engine::Localization::LoadTable("Localization");
        platform::Services::Install<platform::JsonLinesAnalytics>();
        ASSERT_TRUE(engine::SceneManager::LoadSceneNow("Arena01_Snowfield"));
        Frames(1);
        // The hub, the spawner and the panel are looked up after the scene has loaded and run a
        // frame; the pointers are used without further checks once the assertions below have
        // passed.
        hub = Observer::Instance();
        spawner = WaveSpawner::Instance();
        panel = engine::FindObjectOfType<GunSelectionPanel>();
        ASSERT_NE(hub, nullptr);
        ASSERT_NE(spawner, nullptr);
        ASSERT_NE(panel, nullptr);
        hub->OnWinLevel.Add([this] { ++wins; });
    }
    void TearDown() override
    {
        engine::Localization::Unload();
        GameFixture::TearDown();
        platform::Services::UninstallAll();
    }
    // Picks the first offered gun; the gun picked.
    GunType Pick()
    {
        GunButton& offered = *panel->gunButtons.front();
        offered.button->Press();
        Frames(12); // past the short real-time wait before the game goes on
        return offered.Gun();
    }
    // Can be null while no gun is held, so callers assert on it first.
    [[nodiscard]] const Gun* Held() const { return engine::FindObjectOfType<GunsHolder>()->CurrentGun(); }

    Observer* hub = nullptr;
    WaveSpawner* spawner = nullptr;
    GunSelectionPanel* panel = nullptr;
    int wins = 0;
};

TEST_F(GunSelectionPanelTest, TheStartOffersDistinctOtherGunsAndHoldsTheGameUntilOneIsPicked)
{
    // Read before the start, because the offer is checked against the gun that was selected going
    // in.
    const GunType before = GunsHolder::LastSelectedGun();
    hub->OnStartGame.Raise();
    Frames(2);
    ASSERT_TRUE(panel->IsShown());
    EXPECT_FALSE(hub->IsGameLaunched());
    const auto* slider = engine::FindObjectOfType<GunButtonsHolder>(true);
    ASSERT_NE(slider, nullptr);
    EXPECT_FALSE(slider->gameObject().activeSelf()) << "the slider gives way to the offer";
    std::set<GunType> offered;
    for (const auto& button : panel->gunButtons) {
        EXPECT_FALSE(button->IsLocked()) << "offered guns need not be owned";
        EXPECT_NE(button->Gun(), before);
        EXPECT_LT(static_cast<int>(button->Gun()), GunSelectionPanel::kGunChoices);
        offered.insert(button->Gun());
    }
    // A set drops repeats, so equal sizes mean that no gun was offered twice.
    EXPECT_EQ(offered.size(), panel->gunButtons.size());
    const GunType picked = Pick();
    EXPECT_FALSE(panel->IsShown());
    EXPECT_TRUE(hub->IsGameLaunched());
    // Gives the picked gun time to get into the player's hands before it is compared.
    Frames(60);
    ASSERT_NE(Held(), nullptr);
    EXPECT_EQ(Held()->gunType, picked);
}

TEST_F(GunSelectionPanelTest, TheBossDefeatWinsTheArenaWithoutAnOffer)
{
    // No waves before the boss: a passing of the point after its defeat starts the sequence
    // with index 2, an even one, which would offer guns and hold the win back.
    spawner->_maxWavesCount = 0;
    hub->OnStartGame.Raise();
    Frames(2);
    // The start has put up an offer that holds the game; without a pick the spawner would not get
    // as far as the boss.
    Pick();
    // Waits for the boss with a limit of 600 frames, so a boss that fails to come ends in a failed
    // assertion and not in an endless loop.
    for (int frame = 0; frame < 600 && !spawner->IsBossSpawned(); ++frame)
        Frames(1);
    ASSERT_TRUE(spawner->IsBossSpawned());
    Enemy* boss = spawner->_boss.Get();
    ASSERT_NE(boss, nullptr);
    ASSERT_NE(boss->EnemyHealth(), nullptr);
    // The boss may be spawned a while before its health reports it alive, and the blow is meant
    // for a living boss.
    for (int frame = 0; frame < 300 && !boss->EnemyHealth()->IsAlive(); ++frame)
        Frames(1);
    boss->EnemyHealth()->TakeDamage(1e9f);
    // The point the boss stood at may pass once it is empty, within the second before the win.
    ASSERT_NE(spawner->_controlPoint.Get(), nullptr);
    // Raised by hand so that the passing happens in every run, at the critical moment between the
    // defeat and the win.
    hub->OnPointPassed.Raise(*spawner->_controlPoint);
    Frames(120);
    // Proves that the risky case was reached: without the step to index 2, the missing offer below
    // would say nothing.
    EXPECT_EQ(spawner->WaveIndex(), 2) << "the passing started the next sequence";
    EXPECT_FALSE(panel->IsShown()) << "no offer once the boss wave has begun";
    // Exactly one win: the extra passing may neither block it nor cause a second.
    EXPECT_EQ(wins, 1);
}

} // namespace
} // namespace game::testing
