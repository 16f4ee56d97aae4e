/*
 * Plays scene changes and hub events against a scripted publisher SDK and checks when the cross
 * promotion view is visible. Only the boot scene contains the holder and its view, while the level
 * scenes contain just an Observer, so the holder has to outlive the scene it came from. Each test
 * therefore starts from a loaded boot scene and moves on through LoadScene, which stores the shown
 * level before loading and fetches the new scene's hub afterwards.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/scene/GameObject.h"
#include "engine/scene/Objects.h"
#include "engine/storage/Prefs.h"
#include "game/GameFixture.h"
#include "game/frame/Observer.h"
#include "game/publisher/CrossPromoHolder.h"
#include "platform/Services.h"
#include "platform/doubles/ScriptedPublisherSdk.h"
#include "platform/publisher/CrossPromoView.h"

namespace game::testing {
namespace {

constexpr const char* kBoot = R"({"objects": [
  {"name": "CrossPromo", "components": [{"type": "CrossPromoHolder", "crossPromoView": {"ref": "view"}}],
   "children": [{"name": "View", "id": "view", "active": false, "components": [{"type": "CrossPromoView"}]}]}]})";
constexpr const char* kLevel = R"({"objects": [{"name": "Frame", "components": [{"type": "Observer"}]}]})";

class CrossPromotion : public GameFixture {
protected:
    void SetUp() override
    {
        GameFixture::SetUp();
        publisher = &platform::Services::Install<platform::ScriptedPublisherSdk>();
        // Leaves the moment of readiness to the test, which brings it about with
        // MakeCrossPromoReady.
        publisher->crossPromo = platform::ScriptedAnswer::Manual;
        AddScene("0Preload", kBoot);
        AddScene("Forest", kLevel);
        AddScene("MetaGame", kLevel);
        ASSERT_TRUE(engine::SceneManager::LoadSceneNow("0Preload"));
        Frames(1);
    }
    void TearDown() override
    {
        GameFixture::TearDown();
        // Comes after the base TearDown, so the services are still installed while that runs.
        platform::Services::UninstallAll();
    }
    void LoadScene(const std::string& name, int shownLevel)
    {
        engine::Prefs::SetInt("currentUILevel", shownLevel);
        ASSERT_TRUE(engine::SceneManager::LoadSceneNow(name));
        Frames(1);
        // The hub belongs to the scene, so a pointer kept from the previous level must not be used
        // to raise events.
        hub = Observer::Instance();
    }
    [[nodiscard]] static bool Shown()
    {
        // The argument includes inactive objects in the search, which matters because the view's
        // object starts inactive in the boot scene.
        const platform::CrossPromoView* view = engine::FindObjectOfType<platform::CrossPromoView>(true);
        return view != nullptr && view->IsShown();
    }

    platform::ScriptedPublisherSdk* publisher = nullptr;
    Observer* hub = nullptr;
};

TEST_F(CrossPromotion, TheViewShowsOnTheMainScreenFromTheSecondLevelAndHidesWhilePlayingOrCovered)
{
    LoadScene("Forest", 1);
    EXPECT_FALSE(Shown()) << "never on the first shown level";
    LoadScene("Forest", 2);
    EXPECT_TRUE(Shown());
    hub->OnNeedDisableCrossPromo.Raise();
    EXPECT_FALSE(Shown()) << "the shop or the settings opened";
    hub->OnNeedEnableCrossPromo.Raise();
    EXPECT_TRUE(Shown());
    hub->OnStartGame.Raise();
    EXPECT_FALSE(Shown());
    // The same event that brought the view back on the main screen has no effect once OnStartGame
    // was raised.
    hub->OnNeedEnableCrossPromo.Raise();
    EXPECT_FALSE(Shown()) << "a window closed during the level";
    LoadScene("MetaGame", 5);
    EXPECT_FALSE(Shown());
    LoadScene("0Preload", 5);
    EXPECT_FALSE(Shown());
}

TEST_F(CrossPromotion, OneReadyListenerServesTheWholeRunAndShowsTheViewOnlyWhereItMayShow)
{
    // Five loads, for levels 2 to 6. A holder that registered again on each scene change would
    // push the listener count above one.
    for (int level = 2; level < 7; ++level)
        LoadScene("Forest", level);
    EXPECT_EQ(publisher->crossPromoListenerCount(), 1u);
    EXPECT_EQ(engine::FindObjectsOfType<CrossPromoHolder>().size(), 1u);

    hub->OnStartGame.Raise();
    // Readiness comes after OnStartGame on purpose, so the holder has to check the state of play
    // when the content arrives and not only when a scene loads.
    publisher->MakeCrossPromoReady();
    Frames(2);
    EXPECT_FALSE(Shown()) << "content that becomes ready during play waits";
    LoadScene("MetaGame", 7);
    EXPECT_FALSE(Shown());
}

} // namespace
} // namespace game::testing
