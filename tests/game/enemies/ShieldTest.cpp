/*
 * Checks that a shield makes its enemy immune to one chosen gun and shows that gun's material. The
 * immunity works by removing the enemy's receiver component for that element, which happens a
 * short while after start, whereas SetIgnoredGun changes the material at once. The tests therefore
 * look at the material directly, but let 0.15 s pass before they look for missing components.
 */
#include <gtest/gtest.h>

#include "engine/render/MeshRenderer.h"
#include "game/enemies/Shield.h"
#include "game/player/ElementGunFixture.h"
#include "game/player/FireGun.h"
#include "game/player/IceGun.h"

namespace game::testing {
namespace {

// The shipped shielded enemy in front of the element guns.
class Shields : public ElementGunFixture {
protected:
    // The text starts with a comma because it continues a list of scene objects. The enemy stands
    // at z = 8, turned by 180 degrees to face back towards the origin.
    std::string ExtraObjects() const override
    {
        return R"(, {"name": "Player", "components": [{"type": "Player"}, {"type": "PlayerHealth"}]},
                    {"prefab": "prefabs/enemies/ShieldedEnemy.json", "id": "shielded", "position": [0, 0, 8], "rotation": [0, 180, 0]})";
    }
    void SetUp() override
    {
        // The base set-up has to come first, since the shield is looked up in the scene it
        // prepares.
        ElementGunFixture::SetUp();
        shield = engine::FindObjectOfType<Shield>();
        ASSERT_NE(shield, nullptr);
    }
    [[nodiscard]] const engine::Material* ShieldMaterial() const { return shield->renderer->sharedMaterial(); }
    static const engine::Material* Power(const char* gun)
    {
        // Materials are compared by address, so the tests rely on Asset returning the same object
        // whenever it is given the same path.
        return engine::Content::Asset<engine::Material>(std::string("prefabs/player/materials/") + gun + "Power.json");
    }

    Shield* shield = nullptr;
};

TEST_F(Shields, AShortWhileAfterStartTheShieldShowsItsGunAndTheEnemyIgnoresThatGunOnly)
{
    // The shielded enemy's gun is chosen before it starts; here the data's, fire.
    EXPECT_EQ(shield->ignoredGun, GunType::FireGun);
    engine::GameObject& enemy = shield->gameObject();
    ASSERT_NE(enemy.GetComponent<EnemyFiring>(), nullptr);
    RunSeconds(0.15);
    EXPECT_EQ(ShieldMaterial(), Power("FireGun"));
    EXPECT_EQ(enemy.GetComponent<EnemyFiring>(), nullptr) << "its fire receiver is gone";

    Hold(TheGunOf<FireGun>(), 30);
    EXPECT_FLOAT_EQ(enemy.GetComponent<EnemyHealth>()->CurrentHealth(), enemy.GetComponent<EnemyHealth>()->MaxHealth());
    TheGunOf<FireGun>().ResetGun();
    Hold(TheGunOf<IceGun>(), 30);
    EXPECT_TRUE(enemy.GetComponent<EnemyFreezing>()->IsBurning());
    EXPECT_LT(enemy.GetComponent<EnemyHealth>()->CurrentHealth(), enemy.GetComponent<EnemyHealth>()->MaxHealth());
}

TEST_F(Shields, ChoosingTheGunShowsItAtOnceAndTheLastMatchingEntryWins)
{
    shield->SetIgnoredGun(GunType::IceGun);
    EXPECT_EQ(ShieldMaterial(), Power("IceGun"));
    IgnoreComponents extra;
    extra.ifIgnoredGun = GunType::IceGun;
    extra.ignoreMaterial.asset = engine::Content::Asset<engine::Material>("prefabs/player/materials/GunBody.json");
    // The shield now has two entries for the ice gun, the one from its data and this one. The
    // later entry decides the material.
    shield->ignoreComponents.push_back(extra);
    shield->SetIgnoredGun(GunType::IceGun);
    EXPECT_EQ(ShieldMaterial(), extra.ignoreMaterial.Get());
    // The removal follows the gun chosen last: the ice receiver goes and the fire receiver stays,
    // although the data had named fire.
    RunSeconds(0.15);
    EXPECT_EQ(shield->gameObject().GetComponent<EnemyFreezing>(), nullptr);
    EXPECT_NE(shield->gameObject().GetComponent<EnemyFiring>(), nullptr);
    // Applying again finds its parts already gone and does nothing more.
    shield->ApplyShield();
    // One frame is run so that a removal put off to the end of the frame would show as well.
    Frames(1);
    EXPECT_NE(shield->gameObject().GetComponent<EnemyFiring>(), nullptr);
}

} // namespace
} // namespace game::testing
