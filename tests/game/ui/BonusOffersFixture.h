#pragma once

#include <string>

#include "engine/scene/GameObject.h"
#include "engine/scene/Objects.h"
#include "engine/scene/SceneManager.h"
#include "engine/storage/Prefs.h"
#include "engine/ui/Button.h"
#include "game/ui/BonusLevelBanner.h"
#include "game/ui/BonusLevelPanel.h"
#include "game/ui/MainScreenFixture.h"
#include "game/ui/RewardedPanel.h"

namespace game::testing {

// The shipped main screen with the shipped bonus list (the wave arena) and level scenes; every
// test starts a new run of the app.
class BonusOffersFixture : public MainScreenFixture {
protected:
    void SetUp() override
    {
        MainScreenFixture::SetUp();
        BonusLevelPanel::currentSessionPassedLevelsCount = 0;
        engine::Prefs::SetInt("currentLevel", 1);
    }

    static constexpr const char* kArena = "Arena01_Snowfield";

    [[nodiscard]] static std::string Active() { return engine::SceneManager::GetActiveScene().name(); }
    [[nodiscard]] static BonusLevelBanner& Banner() { return *engine::FindObjectOfType<BonusLevelBanner>(true); }
    [[nodiscard]] static BonusLevelPanel& Panel() { return *engine::FindObjectOfType<BonusLevelPanel>(true); }
    [[nodiscard]] static bool Shown(const engine::Ref<engine::Button>& button)
    {
        return button && button->gameObject().activeInHierarchy();
    }
    // The banner's offer stands on screen with its button.
    [[nodiscard]] static bool BannerOffers()
    {
        const RewardedPanel* offer = Banner().rewardedPanel.Get();
        return Banner().gameObject().activeInHierarchy() && offer != nullptr && Shown(offer->getRewardButton);
    }
};

} // namespace game::testing
