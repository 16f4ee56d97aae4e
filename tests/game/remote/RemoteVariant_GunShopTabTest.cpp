/*
 * Checks which tabs RemoteVariant_GunShopTab hands to the shop for each "UnlockingElements" value.
 * The value is settled at readiness before the variant object is built, and the handover happens
 * when that object becomes active. A recording shop keeps the tabs it was given, so the test can
 * compare them by address.
 */
#include <gtest/gtest.h>

#include "engine/scene/GameObject.h"
#include "game/remote/IShopTabs.h"
#include "game/remote/RemoteVariant_GunShopTab.h"
#include "game/remote/RemoteFixture.h"

namespace game::testing {
namespace {

// Keeps only the last list it receives, and an empty one means that SetTabs gave it nothing.
class RecordingShop : public engine::Behaviour, public IShopTabs {
public:
    void SetTabs(const std::vector<engine::Ref<engine::GameObject>>& tabs) override { given = tabs; }
    std::vector<engine::Ref<engine::GameObject>> given;
};

class GunShopTab : public RemoteFixture {};

TEST_F(GunShopTab, TheShopGetsTheTabsWithTheGunsForMoneyOnlyInThatVariant)
{
    // Only 2 selects the soft currency tabs. The others, including 9, which is no variant, must
    // give the standard kit.
    for (int value : {2, 0, 3, 9}) {
        Restart();
        publisher->values.Set("UnlockingElements", value);
        LoadConfigScene(R"({"type": "RemoteUnlockingElementsConfig"})");
        BecomeReady();
        engine::GameObject& standardTab = engine::GameObject::Create("GunsShopTab");
        engine::GameObject& softTab = engine::GameObject::Create("GunsSoftShopTab");
        engine::GameObject& shopObject = engine::GameObject::Create("Shop");
        auto& shop = shopObject.AddComponent<RecordingShop>();
        engine::GameObject& variant = engine::GameObject::Create("Variant");
        // The object is inactive while its component is added and filled, since activation
        // triggers the handover. If it were active from the start, the component would run with no
        // shop and no tabs.
        variant.SetActive(false);
        auto& tabs = variant.AddComponent<RemoteVariant_GunShopTab>();
        tabs.shop = engine::Ref<IShopTabs>(&shop);
        tabs.standardKit = {engine::Ref<engine::GameObject>(&standardTab)};
        tabs.withSoftGunShop = {engine::Ref<engine::GameObject>(&softTab)};
        variant.SetActive(true);
        // Fatal, because front() on an empty vector is undefined behaviour.
        ASSERT_EQ(shop.given.size(), 1u) << value;
        EXPECT_EQ(shop.given.front().Get(), value == 2 ? &softTab : &standardTab) << value;
    }
}

TEST_F(GunShopTab, WithoutAShopTheVariantSaysSo)
{
    // Here the component is active from the load on, with its shop reference unset; "Config" in
    // the message is the name of its object.
    LoadConfigScene(R"({"type": "RemoteVariant_GunShopTab"})");
    EXPECT_TRUE(engine::Log::Contains(engine::LogType::Error, "RemoteVariant_GunShopTab 'Config' has no shop"));
}

} // namespace
} // namespace game::testing
