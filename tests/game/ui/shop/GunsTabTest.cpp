#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/scene/Objects.h"
#include "engine/storage/Prefs.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/player/GunsHolder.h"
#include "game/ui/GunButton.h"
#include "game/ui/GunButtonsHolder.h"
#include "game/ui/shop/GunsShopTab.h"
#include "game/ui/shop/ShopFixture.h"

namespace game::testing {
namespace {

// The shipped gun tab beside the shipped gun slider on the main screen. The player owns the
// first three guns of the table (items 0 to 2) and has the fire gun selected; the ice gun
// (item 3) is in the shop, not owned.
class GunsTabTest : public ShopFixture {
protected:
    GunsShopTab& OpenGuns()
    {
        for (const char* owned : {"LightningGunProgress", "TelekinesisGunProgress"})
            engine::Prefs::SetInt(owned, 1);
        engine::Prefs::SetInt("IceGunProgressToShop", 1);
        engine::Prefs::SetInt("LastSelectedGun", static_cast<int>(GunType::FireGun));
        VisitShop();
        slider = engine::FindObjectOfType<GunButtonsHolder>(true);
        EXPECT_NE(slider, nullptr);
        Observer::Instance()->OnPlayerSelectedGun.Add([this](GunType gun) { choices.push_back(std::string(engine::EnumName(gun))); });
        Observer::Instance()->OnChangeGun.Add([this](GunType gun) { held = gun; });
        return Open<GunsShopTab>();
    }
    // The level starts and the slider has had a second to come to rest.
    void StartLevel()
    {
        shop->close_->Press();
        Observer::Instance()->OnStartGame.Raise();
        Frames(60);
    }
    [[nodiscard]] const GunButton& SelectedButton() const
    {
        return *slider->Buttons().at(static_cast<std::size_t>(slider->NearestButtonIndex()));
    }

    GunButtonsHolder* slider = nullptr;
    std::vector<std::string> choices; // the player's choices the hub heard of
    GunType held = GunType::FireGun;  // the gun the hands were last told to show
};

TEST_F(GunsTabTest, AnOwnedGunChosenInTheShopIsTheSlidersSelectionOnceTheLevelStarts)
{
    GunsShopTab& guns = OpenGuns();
    PressItem(guns, 2);
    EXPECT_EQ(GunsHolder::LastSelectedGun(), GunType::TelekinesisGun) << "remembered at once";
    EXPECT_EQ(choices, std::vector<std::string>{"TelekinesisGun"}) << "a choice of the player's, as on the slider";
    EXPECT_EQ(held, GunType::TelekinesisGun) << "the hands show it";
    PressItem(guns, 2);
    EXPECT_EQ(choices.size(), 1U) << "the same gun again is no new choice";

    StartLevel();
    ASSERT_TRUE(slider->gameObject().activeSelf());
    EXPECT_EQ(SelectedButton().Gun(), GunType::TelekinesisGun);
    EXPECT_EQ(SelectedButton().image->color(), GunButton::kSelectedTint);
    for (const engine::Ref<GunButton>& button : slider->Buttons()) {
        if (button.Get() != &SelectedButton()) {
            EXPECT_EQ(button->image->color(), GunButton::kIdleTint) << engine::EnumName(button->Gun());
        }
    }
    const float stripX = slider->scrollPanel->anchoredPosition().x;
    EXPECT_NEAR(stripX, -GunButtonsHolder::kDistanceBtwnButtons * static_cast<float>(slider->NearestButtonIndex()), 1.0f)
        << "the strip rests with the chosen gun in the middle";
}

TEST_F(GunsTabTest, AGunNotOwnedIsOnlyPreviewedAndThePreviewGivesWayToTheSelection)
{
    GunsShopTab& guns = OpenGuns();
    PressItem(guns, 3);
    EXPECT_EQ(held, GunType::IceGun);
    EXPECT_EQ(GunsHolder::LastSelectedGun(), GunType::FireGun);
    EXPECT_TRUE(choices.empty());

    PressItem(guns, 0); // the gun already selected, after the preview
    EXPECT_EQ(held, GunType::FireGun) << "the hands leave the previewed gun";
    EXPECT_TRUE(choices.empty());

    PressItem(guns, 3);
    StartLevel();
    EXPECT_EQ(held, GunType::FireGun) << "closing the shop ends the preview";
    EXPECT_EQ(SelectedButton().Gun(), GunType::FireGun);
    EXPECT_EQ(GunsHolder::LastSelectedGun(), GunType::FireGun);
}

} // namespace
} // namespace game::testing
