#pragma once

#include "engine/data/Content.h"
#include "engine/scene/SceneManager.h"
#include "engine/storage/Prefs.h"
#include "game/GameFixture.h"
#include "game/frame/GameConstants.h"
#include "platform/Services.h"
#include "platform/doubles/ScriptedAdMediation.h"
#include "platform/doubles/ScriptedPublisherSdk.h"

namespace game::testing {

// The shipped game booted from its boot scene into its first level under a stored shown level
// number, with the stand-in ad network and publisher SDK as they come.
class FirstLevelFixture : public GameFixture {
protected:
    void BootIntoFirstLevel(int shownLevel)
    {
        ads = &platform::Services::Install<platform::ScriptedAdMediation>();
        platform::Services::Install<platform::ScriptedPublisherSdk>().Initialize();
        engine::Prefs::SetInt(GameConstants::PrefsCurrentUILevel, shownLevel);
        ASSERT_TRUE(engine::Content::LoadBuildList());
        ASSERT_TRUE(engine::SceneManager::LoadSceneNow("0Preload"));
        Frames(90);
        ASSERT_EQ(engine::SceneManager::GetActiveScene().name(), "Level01_Training");
    }
    void TearDown() override
    {
        GameFixture::TearDown();
        platform::Services::UninstallAll();
    }

    platform::ScriptedAdMediation* ads = nullptr;
};

} // namespace game::testing
