/*
 * Checks that the two level interface prefabs hold the same structure while looking different, and
 * that the remote value picks between them. One helper flattens a prefab tree into a map from path
 * to component types, another visits two trees side by side. The first two tests compare the
 * prefabs as loaded content, the third reads the switch prefab and the scene files, and the last
 * boots a level once for each remote value and compares the windows its manager gathered.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <typeinfo>
#include <vector>

#include "engine/core/Log.h"
#include "engine/data/Content.h"
#include "engine/localization/Localization.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "game/GameFixture.h"
#include "game/frame/PlayableLevels.h"
#include "game/remote/RemoteFixture.h"
#include "game/remote/RemoteUITypeSwitcher.h"
#include "game/ui/WindowManager.h"
#include "game/ui/WindowBase.h"

namespace game::testing {
namespace {

constexpr const char* kOldUI = "prefabs/ui/LevelUI.json";
constexpr const char* kNewUI = "prefabs/ui/LevelUINew.json";
constexpr const char* kSwitch = "prefabs/ui/LevelUISwitch.json";

// Every object of a template by its path under the root, with the types of its components in order.
using Outline = std::map<std::string, std::vector<std::string>>;

// Siblings of the same name share one path, so their component types run together in one list: two
// children "Star" with one component each give a single key "/Star" with two entries.
void OutlineOf(const engine::GameObject& object, const std::string& path, Outline& out)
{
    // Indexing creates the entry even for an object that yields no components, so such an object
    // still counts when the outlines are compared.
    std::vector<std::string>& types = out[path];
    for (const engine::Component* component : object.GetComponents<engine::Component>())
        types.emplace_back(typeid(*component).name());
    for (const auto& child : object.children())
        OutlineOf(*child, path + "/" + child->name(), out);
}

// The root's path is the empty string and its own name never enters a key, so two prefabs with
// differently named roots can still have equal outlines. A child "Bar" of the root becomes "/Bar".
[[nodiscard]] Outline OutlineOf(const engine::GameObject& root)
{
    Outline out;
    OutlineOf(root, "", out);
    return out;
}

// Pairs objects by child index, not by name, and goes only as deep and as far as both trees reach:
// with 3 and 5 children the first 3 are paired. The callable is handed down as the same object, so
// counters it captures add up over the whole walk.
template <typename Visit>
void ForEachPair(const engine::GameObject& a, const engine::GameObject& b, Visit&& visit)
{
    visit(a, b);
    for (std::size_t i = 0; i < a.children().size() && i < b.children().size(); ++i)
        ForEachPair(*a.children()[i], *b.children()[i], visit);
}

using LevelUIVariants = GameFixture;

// The new interface is the old one with other places and colours laid over it, so that whatever
// is added to the old one (a window, a bar, a button) is in both.
TEST_F(LevelUIVariants, BothInterfacesHoldTheSameObjectsWindowsAndComponents)
{
    const engine::GameObject* oldUI = engine::Content::Prefab(kOldUI);
    const engine::GameObject* newUI = engine::Content::Prefab(kNewUI);
    ASSERT_NE(oldUI, nullptr);
    ASSERT_NE(newUI, nullptr);
    const Outline oldOutline = OutlineOf(*oldUI);
    const Outline newOutline = OutlineOf(*newUI);
    for (const auto& [path, types] : oldOutline) {
        const auto found = newOutline.find(path);
        // This has to stop the test, because the next line dereferences the iterator. A difference
        // in types only records a failure, and the order of the components matters as well.
        ASSERT_NE(found, newOutline.end()) << "the new interface lacks " << path;
        EXPECT_EQ(found->second, types) << path;
    }
    // Each old path was found above, so equal sizes mean that the new interface has no path beyond
    // them.
    EXPECT_EQ(newOutline.size(), oldOutline.size()) << "the new interface holds objects the old one lacks";

    std::vector<WindowBase*> oldWindows;
    std::vector<WindowBase*> newWindows;
    oldUI->GetComponentsInChildren(oldWindows, true);
    newUI->GetComponentsInChildren(newWindows, true);
    ASSERT_FALSE(oldWindows.empty());
    // The loop below indexes both lists with one counter, so the sizes must agree before it runs.
    ASSERT_EQ(newWindows.size(), oldWindows.size());
    for (std::size_t i = 0; i < oldWindows.size(); ++i)
        EXPECT_EQ(typeid(*newWindows[i]), typeid(*oldWindows[i])) << oldWindows[i]->gameObject().name();
}

TEST_F(LevelUIVariants, TheInterfacesDifferInLayoutAndInColours)
{
    const engine::GameObject* oldUI = engine::Content::Prefab(kOldUI);
    const engine::GameObject* newUI = engine::Content::Prefab(kNewUI);
    ASSERT_NE(oldUI, nullptr);
    ASSERT_NE(newUI, nullptr);
    int moved = 0;
    int recoloured = 0;
    ForEachPair(*oldUI, *newUI, [&](const engine::GameObject& a, const engine::GameObject& b) {
        const auto* ra = a.GetComponent<engine::RectTransform>();
        const auto* rb = b.GetComponent<engine::RectTransform>();
        // A pair counts once even if both its position and its anchor differ. Pairs in which
        // either side has no RectTransform are left out.
        if (ra != nullptr && rb != nullptr && (ra->anchoredPosition() != rb->anchoredPosition() || ra->anchorMin() != rb->anchorMin()))
            ++moved;
        const auto* ga = a.GetComponent<engine::Graphic>();
        const auto* gb = b.GetComponent<engine::Graphic>();
        if (ga != nullptr && gb != nullptr) {
            const engine::Color ca = ga->color();
            const engine::Color cb = gb->color();
            // The channels are compared exactly, alpha included, so a graphic that differs only in
            // transparency counts as recoloured.
            if (ca.r != cb.r || ca.g != cb.g || ca.b != cb.b || ca.a != cb.a)
                ++recoloured;
        }
    });
    // The level HUD at least: its road, its number and its bars sit elsewhere and in other colours.
    EXPECT_GE(moved, 3);
    EXPECT_GE(recoloured, 3);
}

// Every level and bonus level lets the remote value choose between the two.
TEST_F(LevelUIVariants, EveryLevelSceneChoosesItsInterfaceByTheRemoteValue)
{
    const engine::GameObject* chooser = engine::Content::Prefab(kSwitch);
    ASSERT_NE(chooser, nullptr);
    const auto* switcher = chooser->GetComponent<RemoteUITypeSwitcher>();
    ASSERT_NE(switcher, nullptr);
    // These compare addresses, not contents: the switch must refer to the very prefab object that
    // the content store returns for the path.
    EXPECT_EQ(switcher->_oldUI.Get(), engine::Content::Prefab(kOldUI));
    EXPECT_EQ(switcher->_newUI.Get(), engine::Content::Prefab(kNewUI));

    const auto* control = engine::Content::Asset<PlayableLevels>("data/levels/Control.json");
    ASSERT_NE(control, nullptr);
    std::vector<std::string> scenes;
    for (const PlayableLevel& level : control->levels)
        scenes.push_back(level.sceneName);
    // The bonus scenes are added by hand to those listed in the level data, so a new bonus scene
    // has to be named here to be checked.
    for (const char* bonus : {"Arena01_Snowfield", "Arena02_Canyon"})
        scenes.emplace_back(bonus);
    for (const std::string& scene : scenes) {
        const nlohmann::json document = engine::Content::ReadJson("scenes/" + scene + ".json");
        int switches = 0;
        int interfaces = 0;
        for (const nlohmann::json& object : document["objects"]) {
            // An object without a "prefab" key reads as an empty string and so adds to neither
            // counter. Only the entries of the top "objects" array are examined, not children
            // nested in them.
            const std::string prefab = object.value("prefab", "");
            switches += prefab == kSwitch ? 1 : 0;
            interfaces += prefab == kOldUI || prefab == kNewUI ? 1 : 0;
        }
        EXPECT_EQ(switches, 1) << scene;
        EXPECT_EQ(interfaces, 0) << scene << " places an interface of its own besides the switch";
    }
}

using ShippedLevelInterface = RemoteFixture;

// A shipped level booted with each remote value: the switch leaves the one chosen interface, and
// its window manager gathers the same windows from either.
TEST_F(ShippedLevelInterface, TheRemoteValueGivesALevelTheChosenInterfaceWithAllItsWindows)
{
    struct Case {
        int value;
        const char* shown;
        const char* absent;
    };
    // Indexed by the remote value itself, 0 or 1, and declared outside the loop so that both lists
    // survive for the final comparison.
    std::vector<std::string> gathered[2];
    for (const Case& c : {Case{0, "LevelUI", "LevelUINew"}, Case{1, "LevelUINew", "LevelUI"}}) {
        SCOPED_TRACE(c.value);
        Restart();
        // The value is set before the config scene loads and before readiness is signalled, so it
        // is in place when the level with the switch is loaded.
        publisher->values.Set("NewUI", c.value);
        LoadConfigScene(R"({"type": "RemoteUITypeConfig"})");
        BecomeReady();
        engine::Localization::LoadTable("Localization");
        // Clearing here limits the log check at the end of the round to what the level load and
        // its frames produce.
        engine::Log::ClearRecent();
        ASSERT_TRUE(engine::SceneManager::LoadSceneNow("Level01_Training"));
        Frames(2);
        std::vector<std::string> roots;
        for (const engine::GameObject* root : engine::SceneManager::GetActiveScene().GetRootGameObjects())
            roots.push_back(root->name());
        // Names are compared whole, so a root "LevelUINew" is not counted as "LevelUI".
        EXPECT_EQ(std::count(roots.begin(), roots.end(), c.shown), 1);
        EXPECT_EQ(std::count(roots.begin(), roots.end(), c.absent), 0);
        EXPECT_EQ(std::count(roots.begin(), roots.end(), "LevelUISwitch"), 0) << "the switch removes itself";
        const WindowManager* manager = WindowManager::Instance();
        ASSERT_NE(manager, nullptr);
        for (const engine::Ref<WindowBase>& window : manager->Windows()) {
            ASSERT_TRUE(window);
            // Compares the root objects by address, so a window gathered from another root fails
            // even if that root has the same name.
            EXPECT_EQ(&window->transform().root().gameObject(), &manager->transform().root().gameObject())
                << "a window outside the chosen interface";
            gathered[c.value].emplace_back(typeid(*window.Get()).name());
        }
        EXPECT_FALSE(gathered[c.value].empty());
        for (const engine::Log::Entry& entry : engine::Log::Recent())
            EXPECT_TRUE(entry.type == engine::LogType::Log) << entry.message;
        engine::Localization::Unload();
    }
    // The lists hold type names in the order the manager keeps its windows, so a different order
    // fails just as a missing window does.
    EXPECT_EQ(gathered[0], gathered[1]);
}

} // namespace
} // namespace game::testing
