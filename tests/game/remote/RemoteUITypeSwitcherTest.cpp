/*
 * Checks that RemoteUITypeSwitcher puts one of two interface templates into the scene according to
 * the remote "NewUI" value and then removes itself. The value is settled in a boot scene first;
 * the switcher comes in a second scene and does its work during the frames that follow. The
 * outcome is judged by the names of the root objects in the active scene.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/scene/GameObject.h"
#include "engine/scene/Objects.h"
#include "game/remote/RemoteUITypeSwitcher.h"
#include "game/remote/RemoteFixture.h"

namespace game::testing {
namespace {

class UISwitch : public RemoteFixture {
protected:
    // Boots with "NewUI" at `value`, then loads a scene holding a switcher between two templates.
    void PlaceSwitcher(int value, bool withNewTemplate = true)
    {
        publisher->values.Set("NewUI", value);
        LoadConfigScene(R"({"type": "RemoteUITypeConfig"})");
        BecomeReady();
        AddScene("Menu", R"({"objects": [{"name": "Switcher", "components": [{"type": "RemoteUITypeSwitcher"}]}]})");
        ASSERT_TRUE(engine::SceneManager::LoadSceneNow("Menu"));
        auto* switcher = engine::FindObjectOfType<RemoteUITypeSwitcher>();
        // The templates are set after the load but before the first frame, because the switcher
        // reads them during the frames below.
        switcher->_oldUI.object = oldUI.get();
        switcher->_newUI.object = withNewTemplate ? newUI.get() : nullptr;
        Frames(2);
    }
    // Looks at root objects only. The detached templates are not among them, so a match means that
    // an instance was created under the template's name.
    [[nodiscard]] static bool SceneHolds(const std::string& name)
    {
        for (engine::GameObject* root : engine::SceneManager::GetActiveScene().GetRootGameObjects())
            if (root->name() == name)
                return true;
        return false;
    }

    // The fixture owns both templates. They belong to no scene, so loading or leaving one does not
    // take them along.
    std::unique_ptr<engine::GameObject> oldUI = engine::GameObject::CreateDetached("Old UI");
    std::unique_ptr<engine::GameObject> newUI = engine::GameObject::CreateDetached("New UI");
};

TEST_F(UISwitch, TheNewInterfaceIsCreatedOnlyForTheValueOne)
{
    // 2 is neither on nor off and must give the old interface, as 0 does.
    for (int value : {1, 0, 2}) {
        Restart();
        PlaceSwitcher(value);
        EXPECT_EQ(SceneHolds("New UI"), value == 1) << value;
        EXPECT_EQ(SceneHolds("Old UI"), value != 1) << value;
        EXPECT_FALSE(SceneHolds("Switcher")) << "the switcher removes itself";
    }
}

TEST_F(UISwitch, AMissingTemplateIsLoggedAndTheSwitcherStillGoes)
{
    PlaceSwitcher(1, false);
    EXPECT_TRUE(engine::Log::Contains(engine::LogType::Error, "RemoteUITypeSwitcher 'Switcher' has no _newUI template"));
    // The old interface is not used as a substitute when the new template is missing.
    EXPECT_FALSE(SceneHolds("Old UI"));
    EXPECT_FALSE(SceneHolds("Switcher"));
}

} // namespace
} // namespace game::testing
