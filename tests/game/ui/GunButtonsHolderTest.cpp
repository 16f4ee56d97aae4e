#include <gtest/gtest.h>

#include <algorithm>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/data/EnumNames.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Objects.h"
#include "engine/scene/SceneManager.h"
#include "engine/storage/Prefs.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "game/frame/Observer.h"
#include "game/player/GunsHolder.h"
#include "game/progression/GunProgress.h"
#include "game/ui/GunButton.h"
#include "game/ui/GunButtonsHolder.h"
#include "game/ui/MainScreenFixture.h"

namespace game::testing {
namespace {

// The shipped level screen: the slider fills when the level starts.
class GunButtonsHolderTest : public MainScreenFixture {
protected:
    GunButtonsHolder& StartLevel()
    {
        Visit();
        Observer::Instance()->OnStartGame.Raise();
        auto* slider = engine::FindObjectOfType<GunButtonsHolder>(true);
        if (slider == nullptr)
            throw std::runtime_error("no gun slider");
        return *slider;
    }
    static GunButton& ButtonOf(const GunButtonsHolder& slider, GunType gun)
    {
        for (const engine::Ref<GunButton>& button : slider.Buttons())
            if (button && button->Gun() == gun)
                return *button;
        throw std::runtime_error("no button for the gun");
    }
    // Every gun change the hub carries, in order.
    void RecordChanges()
    {
        Observer::Instance()->OnChangeGun.Add([this](GunType gun) { changes.push_back(gun); });
    }
    static bool Selected(const GunButton& button) { return button.image->color() == GunButton::kSelectedTint; }
    [[nodiscard]] static bool Logged(const std::string& part)
    {
        const auto& recent = engine::Log::Recent();
        return std::any_of(recent.begin(), recent.end(), [&](const engine::Log::Entry& e) {
            return e.type == engine::LogType::Error && e.message.find(part) != std::string::npos;
        });
    }

    std::vector<GunType> changes;
};

TEST_F(GunButtonsHolderTest, ATapOnAnOwnedGunSelectsItAndTheSelectionSurvivesAReload)
{
    Visit();
    GunProgress::Instance()->UnlockGunToUse(GunType::LightningGun);
    GunButtonsHolder& slider = StartLevel();
    ASSERT_TRUE(slider.gameObject().activeSelf());
    const GunType first = GunProgress::FirstStepGun();
    EXPECT_TRUE(Selected(ButtonOf(slider, GunType::LightningGun)));
    RecordChanges();
    std::vector<GunType> chosen;
    Observer::Instance()->OnPlayerSelectedGun.Add([&chosen](GunType gun) { chosen.push_back(gun); });

    ASSERT_TRUE(ButtonOf(slider, first).button->Press());
    EXPECT_EQ(changes, std::vector<GunType>{first});
    EXPECT_EQ(chosen, std::vector<GunType>{first});
    EXPECT_EQ(GunsHolder::LastSelectedGun(), first);
    EXPECT_TRUE(Selected(ButtonOf(slider, first)));
    EXPECT_FALSE(Selected(ButtonOf(slider, GunType::LightningGun)));
    // The gun already held: nothing more is raised.
    ButtonOf(slider, first).button->Press();
    EXPECT_EQ(changes.size(), 1U);

    GunButtonsHolder& reloaded = StartLevel();
    EXPECT_EQ(GunsHolder::LastSelectedGun(), first);
    EXPECT_TRUE(Selected(ButtonOf(reloaded, first)));
    EXPECT_FALSE(Selected(ButtonOf(reloaded, GunType::LightningGun)));
}

TEST_F(GunButtonsHolderTest, ALockedGunShowsItsLockAndRefusesTapsAndArrows)
{
    GunButtonsHolder& slider = StartLevel();
    const GunType first = GunProgress::FirstStepGun();
    RecordChanges();
    int lockedSeen = 0;
    for (const engine::Ref<GunButton>& ref : slider.Buttons()) {
        GunButton& button = *ref;
        const bool usable = button.Gun() == first || GunProgress::IsGunUnlockedToUse(button.Gun());
        EXPECT_EQ(button.IsLocked(), !usable) << engine::EnumName(button.Gun());
        EXPECT_EQ(button.lockMark->activeSelf(), !usable) << engine::EnumName(button.Gun());
        if (!usable) {
            ++lockedSeen;
            button.button->Press();
        }
    }
    ASSERT_GT(lockedSeen, 0) << "the shipped progression starts with locked guns";
    slider.SwitchGunByArrow(1);
    slider.SwitchGunByArrow(-1);
    EXPECT_TRUE(changes.empty());
    EXPECT_EQ(GunsHolder::LastSelectedGun(), first);
}

TEST_F(GunButtonsHolderTest, ArrowsStepOverLockedGunsAndShowOnlyWhereTheyLead)
{
    GunButtonsHolder& probe = StartLevel();
    ASSERT_GE(probe.Buttons().size(), 3U);
    const GunType second = probe.Buttons()[1]->Gun();
    const GunType third = probe.Buttons()[2]->Gun();
    // The third gun owned, the second not: the right arrow jumps to the third.
    GunProgress::Instance()->UnlockGunToUse(third);
    engine::Prefs::SetInt("LastSelectedGun", static_cast<int>(probe.Buttons()[0]->Gun()));
    GunButtonsHolder& slider = StartLevel();
    ASSERT_TRUE(ButtonOf(slider, second).IsLocked());
    EXPECT_FALSE(slider.leftArrow->gameObject().activeSelf());
    EXPECT_TRUE(slider.rightArrow->gameObject().activeSelf());
    ASSERT_TRUE(slider.rightArrow->Press());
    EXPECT_EQ(GunsHolder::LastSelectedGun(), third);
    EXPECT_EQ(slider.NearestButtonIndex(), 2);
    EXPECT_TRUE(slider.leftArrow->gameObject().activeSelf());
    ASSERT_TRUE(slider.leftArrow->Press());
    EXPECT_EQ(slider.NearestButtonIndex(), 0);
}

TEST_F(GunButtonsHolderTest, MoreButtonsThanGunsAreLoggedAndTheSpareOnesHidden)
{
    std::string buttons;
    std::string refs;
    constexpr int kButtons = 14;
    for (int k = 0; k < kButtons; ++k) {
        const std::string id = "b" + std::to_string(k);
        buttons += std::string(k ? "," : "") + R"({"name": ")" + id + R"(", "components": [{"type": "RectTransform"}, {"type": "Image", "id": ")" + id +
                   R"(i"}, {"type": "Button", "id": ")" + id + R"(p"}, {"type": "GunButton", "id": ")" + id + R"(", "button": {"ref": ")" + id +
                   R"(p"}, "image": {"ref": ")" + id + R"(i"}}]})";
        refs += std::string(k ? "," : "") + R"({"ref": ")" + id + R"("})";
    }
    AddScene("Crowded", R"({"objects": [{"prefab": "prefabs/level/LevelServices.json"}, {"name": "Canvas", "components": [{"type": "RectTransform"},
        {"type": "Canvas"}, {"type": "GraphicRaycaster"}], "children": [{"name": "Slider", "components": [{"type": "RectTransform"},
        {"type": "GunButtonsHolder", "gunButtons": [)" + refs + R"(]}], "children": [)" + buttons + "]}]}]}");
    Boot();
    ASSERT_TRUE(engine::SceneManager::LoadSceneNow("Crowded"));
    Frames(1);
    Observer::Instance()->OnStartGame.Raise();
    auto* slider = engine::FindObjectOfType<GunButtonsHolder>(true);
    ASSERT_NE(slider, nullptr);
    EXPECT_TRUE(Logged("GunButtonsHolder on 'Slider' has 14 gun buttons"));
    const std::size_t guns = slider->Buttons().size();
    ASSERT_LT(guns, static_cast<std::size_t>(kButtons));
    for (std::size_t k = 0; k < slider->gunButtons.size(); ++k)
        EXPECT_EQ(slider->gunButtons[k]->gameObject().activeSelf(), k < guns) << k;
    // Each gun once on the strip.
    std::vector<GunType> seen;
    for (const engine::Ref<GunButton>& b : slider->Buttons())
        seen.push_back(b->Gun());
    std::sort(seen.begin(), seen.end());
    EXPECT_EQ(std::adjacent_find(seen.begin(), seen.end()), seen.end());
}

TEST_F(GunButtonsHolderTest, OnlyTheLentGunStaysWhenTheSliderIsRestricted)
{
    Visit();
    auto* slider = engine::FindObjectOfType<GunButtonsHolder>(true);
    ASSERT_NE(slider, nullptr);
    const GunType lent = GunProgress::FirstStepGun();
    slider->DisableAllButtonsExcept(lent);
    Observer::Instance()->OnStartGame.Raise();
    EXPECT_NE(slider->ShownButtonOf(lent), nullptr);
    for (const engine::Ref<GunButton>& b : slider->Buttons())
        EXPECT_EQ(b->gameObject().activeSelf(), b->Gun() == lent) << engine::EnumName(b->Gun());
    EXPECT_FALSE(slider->leftArrow->gameObject().activeSelf());
    EXPECT_FALSE(slider->rightArrow->gameObject().activeSelf());
}

TEST_F(GunButtonsHolderTest, TheSliderShowsOnlyWhileALevelIsPlayed)
{
    Visit();
    auto* slider = engine::FindObjectOfType<GunButtonsHolder>(true);
    ASSERT_NE(slider, nullptr);
    EXPECT_FALSE(slider->gameObject().activeSelf());
    Observer::Instance()->OnStartGame.Raise();
    EXPECT_TRUE(slider->gameObject().activeSelf());
    Observer::Instance()->OnLoseLevel.Raise();
    EXPECT_FALSE(slider->gameObject().activeSelf());
}

} // namespace
} // namespace game::testing
