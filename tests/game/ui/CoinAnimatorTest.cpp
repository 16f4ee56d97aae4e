/*
 * Checks the burst of coins that flies from one screen point to another, such as a counter. The
 * animator takes coins from a pool, starts them one after the other, and gives each back when it
 * lands. The tests count the animator's children: the active ones are in flight, and all of them
 * together show how many coins had to be made. Times are given in frames at 60 a second.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "engine/scene/GameObject.h"
#include "engine/scene/Objects.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/Transform.h"
#include "engine/ui/RectTransform.h"
#include "game/GameFixture.h"
#include "game/ui/CoinAnimator.h"

namespace game::testing {
namespace {

// A canvas with the coin animator, the coin pool and two screen points.
constexpr const char* kCoinScene = R"({"objects": [
  {"name": "Services", "components": [{"type": "UpdateManager"}, {"type": "ObjectPooler", "pools": ["data/pools/CoinUI.json"]}]},
  {"name": "Canvas", "layer": "UI", "components": [{"type": "RectTransform"}, {"type": "Canvas"}], "children": [
    {"name": "From", "id": "from", "layer": "UI", "components": [{"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [0, 0], "anchoredPosition": [100, 100]}]},
    {"name": "To", "id": "to", "layer": "UI", "components": [{"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [0, 0], "anchoredPosition": [500, 900]}]},
    {"name": "Coins", "layer": "UI", "components": [{"type": "RectTransform"}, {"type": "CoinAnimator"}]}]}]})";

class CoinAnimatorTest : public GameFixture {
protected:
    // The base class must be set up first, and the frame after loading comes before the animator
    // and the two points are looked up.
    void SetUp() override
    {
        GameFixture::SetUp();
        AddScene("Coins", kCoinScene);
        ASSERT_TRUE(engine::SceneManager::LoadSceneNow("Coins"));
        Frames(1);
        animator = CoinAnimator::Instance();
        from = &Named("From");
        to = &Named("To");
    }

    // Returns a reference and so cannot report a miss with null; it throws, which makes the test
    // fail with the missing name.
    static engine::Transform& Named(const std::string& name)
    {
        for (engine::RectTransform* rect : engine::FindObjectsOfType<engine::RectTransform>())
            if (rect->gameObject().name() == name)
                return rect->transform();
        throw std::runtime_error("no object " + name);
    }

    // Coins out of the pool now: the animator's active children.
    [[nodiscard]] int Flying() const
    {
        int flying = 0;
        for (int i = 0; i < Made(); ++i)
            flying += animator->transform().GetChild(i)->gameObject().activeSelf() ? 1 : 0;
        return flying;
    }
    // Landed coins stay children and are merely inactive, so this counts the coins made, not those
    // in the air.
    [[nodiscard]] int Made() const { return animator->transform().childCount(); }

    CoinAnimator* animator = nullptr;
    engine::Transform* from = nullptr;
    engine::Transform* to = nullptr;
};

TEST_F(CoinAnimatorTest, EachCoinOfABurstFliesForTheDurationOverHalfTheCountWithAtLeastOneForALoneCoin)
{
    struct Case {
        int count;
        float duration;
        float flight;
    };
    // The duration is divided by half the count in whole numbers, and by no less than 1. 15 coins
    // give 15 / 2 = 7 and a flight of 1/7 s, 4 coins over 2 s give 1 s, and a lone coin gives 0,
    // raised to 1, so it keeps its full 0.5 s.
    for (const Case& c : {Case{15, 1.0f, 1.0f / 7.0f}, Case{2, 1.0f, 1.0f}, Case{1, 0.5f, 0.5f}, Case{4, 2.0f, 1.0f}})
        EXPECT_FLOAT_EQ(CoinAnimator::FlightSeconds(c.count, c.duration), c.flight) << c.count << " coins";
}

TEST_F(CoinAnimatorTest, TheDefaultBurstSendsFifteenCoinsAFifteenthApartThatLandAndGoBackToThePool)
{
    // The third argument is the duration here; the form with a count takes the count before it.
    animator->SpawnMovingCoins(*from, *to, 1.0f);
    EXPECT_EQ(Flying(), 1) << "the first coin leaves at once";
    // A coin starts every 4 frames and flies for about 8.6, so two or three are in the air
    // together and four made coins are enough.
    Frames(30); // half a second: seven or eight coins started, each out for a seventh of a second
    EXPECT_GE(Flying(), 2);
    EXPECT_LE(Made(), 4) << "landed coins are used again for the later ones";
    Frames(30);
    EXPECT_GE(Flying(), 1) << "the last coin starts 14/15 s in";
    // The last coin leaves at frame 56 and lands near frame 65; 69 frames have run by the end of
    // this step.
    Frames(9);
    EXPECT_EQ(Flying(), 0) << "every coin went back to the pool about 1.08 s after the burst began";
    for (int i = 0; i < Made(); ++i)
        EXPECT_EQ(animator->transform().GetChild(i)->gameObject().name(), CoinAnimator::kCoinPool);
}

TEST_F(CoinAnimatorTest, ALoneCoinLandsOnTheCounterAndIsReturnedInsteadOfFlyingForEver)
{
    animator->SpawnMovingCoins(*from, *to, 1, 0.5f);
    // Makes sure a child exists before the first one is taken below.
    ASSERT_EQ(Flying(), 1);
    engine::Transform* coin = animator->transform().GetChild(0);
    // The flight of 0.5 s is 30 frames, and one more lets the coin land. It can still be read
    // afterwards, because a returned coin remains a child of the animator and keeps its last
    // position.
    Frames(31);
    EXPECT_NEAR(coin->position().x, to->position().x, 1.0f);
    EXPECT_NEAR(coin->position().y, to->position().y, 1.0f);
    EXPECT_EQ(Flying(), 0);
}

TEST_F(CoinAnimatorTest, ABurstWhoseCounterIsGoneStopsAndItsFlyingCoinsStillGoBack)
{
    animator->SpawnMovingCoins(*from, *to, 1.0f);
    // By now coins have left at about frames 0, 4 and 8, so some are on their way when the target
    // disappears.
    Frames(10);
    const int before = Made();
    engine::Destroy(&to->gameObject());
    // 90 frames are more than the 65 or so a whole burst takes. `to` points at a destroyed object
    // from here on and must not be used.
    Frames(90);
    EXPECT_EQ(Made(), before) << "no coin starts towards a destroyed point";
    EXPECT_EQ(Flying(), 0);
}

} // namespace
} // namespace game::testing
