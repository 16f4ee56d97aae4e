#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/data/Assets.h"
#include "engine/data/Content.h"
#include "engine/data/TypeRegistry.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Objects.h"
#include "support/EngineFixture.h"

namespace engine::testing {
namespace {

enum class Element { Fire = 0, Ice = 3 };

} // namespace
} // namespace engine::testing

ENGINE_ENUM_NAMES(engine::testing::Element, {{engine::testing::Element::Fire, "Fire"}, {engine::testing::Element::Ice, "Ice"}});

namespace engine::testing {
namespace {

struct Drop {
    int coins = 0;
    std::string item;
};

class LootTable : public DataAsset {
public:
    std::vector<Drop> drops;
};

class Spawner : public Behaviour {
public:
    float period = 1;
    Element element = Element::Fire;
    glm::vec3 offset{0};
    Ref<GameObject> target;
    Ref<Spawner> partner;
    std::vector<Ref<Transform>> points;
    Prefab shot;
    AssetRef<LootTable> loot;
};

ENGINE_RECORD(Drop) { type.Field("coins", &Drop::coins).Field("item", &Drop::item); }
ENGINE_ASSET(LootTable) { type.Field("drops", &LootTable::drops); }
ENGINE_COMPONENT(Spawner)
{
    type.Field("period", &Spawner::period)
        .Field("element", &Spawner::element)
        .Field("offset", &Spawner::offset)
        .Field("target", &Spawner::target)
        .Field("partner", &Spawner::partner)
        .Field("points", &Spawner::points)
        .Field("shot", &Spawner::shot)
        .Field("loot", &Spawner::loot);
}

class ContentFiles : public EngineFixture {
protected:
    void SetUp() override
    {
        EngineFixture::SetUp();
        root = std::filesystem::temp_directory_path() / ("spellhands-content-" + std::to_string(::getpid()) + "-" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(root);
        std::filesystem::create_directories(root / "scenes");
        std::filesystem::create_directories(root / "prefabs");
        std::filesystem::create_directories(root / "data");
        Content::SetRoot(root);
        Write("prefabs/Shot.json", R"({"object": {"name": "Shot", "tag": "TelekinesisShot", "components": [{"type": "Spawner", "id": "self", "partner": {"ref": "self"}}],
                                      "children": [{"name": "Trail", "active": false}]}})");
        Write("data/Loot.json", R"({"asset": "LootTable", "drops": [{"coins": 5, "item": "key"}, {"coins": 7}]})");
    }
    void TearDown() override
    {
        EngineFixture::TearDown();
        std::filesystem::remove_all(root);
    }
    void Write(const std::string& path, const std::string& text)
    {
        std::ofstream(root / path) << text;
    }
    std::filesystem::path root;
};

TEST_F(ContentFiles, EveryKindOfFieldIsReadFromAScene)
{
    Write("scenes/Arena.json", R"({"objects": [
        {"name": "Target", "id": "target", "layer": "Ground", "position": [1, 2, 3], "rotation": [0, 90, 0],
         "children": [{"name": "P1", "id": "p1"}, {"name": "P2"}]},
        {"name": "Spawner", "components": [{"type": "Spawner", "id": "spawner", "period": 2.5, "element": "Ice", "offset": [0, 1, 0],
            "target": {"ref": "target"}, "partner": {"ref": "spawner"}, "points": [{"ref": "p1"}, {"ref": "target/P2"}],
            "shot": "prefabs/Shot.json", "loot": "data/Loot.json"}]}
    ]})");
    ASSERT_TRUE(SceneManager::LoadSceneNow("Arena"));
    Spawner* spawner = FindObjectOfType<Spawner>();
    ASSERT_NE(spawner, nullptr);
    EXPECT_FLOAT_EQ(spawner->period, 2.5f);
    EXPECT_EQ(spawner->element, Element::Ice);
    EXPECT_EQ(spawner->target->name(), "Target");
    EXPECT_EQ(spawner->target->layer(), Layers::Ground);
    EXPECT_EQ(spawner->partner.Get(), spawner);
    ASSERT_EQ(spawner->points.size(), 2u);
    EXPECT_EQ(spawner->points[1]->name(), "P2");
    ASSERT_TRUE(spawner->shot);
    EXPECT_EQ(spawner->shot.Get()->tag(), "TelekinesisShot");
    ASSERT_TRUE(spawner->loot);
    ASSERT_EQ(spawner->loot->drops.size(), 2u);
    EXPECT_EQ(spawner->loot->drops[0].item, "key");
    EXPECT_EQ(spawner->loot->drops[1].coins, 7);
    const glm::vec3 forward = spawner->target->transform().forward();
    EXPECT_NEAR(forward.x, 1.0f, 1e-5f) << "rotation is Euler degrees";
}

TEST_F(ContentFiles, AnInstantiatedPrefabPointsIntoItselfAndKeepsItsTemplateUntouched)
{
    const GameObject* prefab = Content::Prefab("prefabs/Shot.json");
    ASSERT_NE(prefab, nullptr);
    GameObject& first = Instantiate(*prefab);
    GameObject& second = Instantiate(*prefab, {5, 0, 0}, glm::identity<glm::quat>());
    EXPECT_EQ(first.GetComponent<Spawner>()->partner.Get(), first.GetComponent<Spawner>());
    EXPECT_EQ(second.GetComponent<Spawner>()->partner.Get(), second.GetComponent<Spawner>());
    EXPECT_EQ(second.transform().position().x, 5.0f);
    EXPECT_FALSE(second.transform().Find("Trail")->gameObject().activeSelf());
    EXPECT_EQ(prefab->GetComponent<Spawner>()->partner.Get(), prefab->GetComponent<Spawner>());
    EXPECT_FALSE(prefab->activeInHierarchy()) << "a template never comes to life";
}

TEST_F(ContentFiles, APrefabInstanceTakesOverridesAndExtraParts)
{
    Write("scenes/Level.json", R"({"objects": [
        {"prefab": "prefabs/Shot.json", "id": "shot", "name": "Renamed", "position": [0, 0, 9],
         "overrides": [{"type": "Spawner", "fields": {"period": 4}}, {"path": "Trail", "active": true}],
         "children": [{"name": "Extra"}]},
        {"name": "Watcher", "components": [{"type": "Spawner", "target": {"ref": "shot/Trail"}}]}
    ]})");
    ASSERT_TRUE(SceneManager::LoadSceneNow("Level"));
    GameObject* shot = SceneManager::GetActiveScene().GetRootGameObjects()[0];
    EXPECT_EQ(shot->name(), "Renamed");
    EXPECT_FLOAT_EQ(shot->GetComponent<Spawner>()->period, 4.0f);
    EXPECT_TRUE(shot->transform().Find("Trail")->gameObject().activeInHierarchy());
    EXPECT_NE(shot->transform().Find("Extra"), nullptr);
    EXPECT_EQ(SceneManager::GetActiveScene().GetRootGameObjects()[1]->GetComponent<Spawner>()->target.Get(), &shot->transform().Find("Trail")->gameObject());
}

TEST_F(ContentFiles, APrefabInstanceCanDoWithoutAComponentAndGiveItsNestedObjectsMoreParts)
{
    Write("prefabs/Body.json", R"({"object": {"name": "Body", "components": [{"type": "Spawner", "id": "behaviour", "period": 3},
                                                                  {"type": "Spawner", "id": "watcher", "partner": {"ref": "behaviour"}}]}})");
    Write("scenes/Level.json", R"({"objects": [
        {"prefab": "prefabs/Shot.json", "id": "shot", "overrides": [{"path": "Trail", "components": [{"type": "Spawner", "id": "trailPart", "target": {"ref": "body"}}]}]},
        {"prefab": "prefabs/Body.json", "id": "body",
         "overrides": [{"type": "Spawner", "remove": true}, {"type": "Spawner", "fields": {"partner": {"ref": "replacement"}}}],
         "components": [{"type": "Spawner", "id": "replacement", "period": 7, "partner": {"ref": "trailPart"}}]}
    ]})");
    ASSERT_TRUE(SceneManager::LoadSceneNow("Level"));
    GameObject* shot = SceneManager::GetActiveScene().GetRootGameObjects()[0];
    GameObject* body = SceneManager::GetActiveScene().GetRootGameObjects()[1];
    const std::vector<Spawner*> parts = body->GetComponents<Spawner>();
    ASSERT_EQ(parts.size(), 2u);
    EXPECT_EQ(parts[0]->partner.Get(), parts[1]) << "the remaining part points at the one put in";
    EXPECT_FLOAT_EQ(parts[1]->period, 7.0f);
    const Spawner* trailPart = shot->transform().Find("Trail")->gameObject().GetComponent<Spawner>();
    ASSERT_NE(trailPart, nullptr) << "a nested object of an instance takes parts too";
    EXPECT_EQ(trailPart->target.Get(), body);
    EXPECT_EQ(parts[1]->partner.Get(), trailPart);
    const GameObject* prefab = Content::Prefab("prefabs/Body.json");
    EXPECT_EQ(prefab->GetComponents<Spawner>().size(), 2u) << "the prefab itself keeps its parts";

    Write("scenes/Broken.json", R"({"objects": [{"prefab": "prefabs/Shot.json", "overrides": [{"path": "Trail", "type": "Spawner", "remove": true}]}]})");
    EXPECT_FALSE(SceneManager::LoadSceneNow("Broken"));
    EXPECT_TRUE(Log::Contains(LogType::Error, "'Trail' has no Spawner to remove"));
}

struct BrokenCase {
    const char* scene;
    const char* expected; // file and JSON path and reason
};

TEST_F(ContentFiles, ABrokenFileIsReportedWithItsFileAndJsonPath)
{
    const std::vector<BrokenCase> cases = {
        {R"({"objects": [{"name": "A", "components": [{"type": "Nope"}]}]})", "scenes/Bad.json: /objects/0/components/0: unknown component type 'Nope'"},
        {R"({"objects": [{"components": [{"type": "Spawner", "speed": 1}]}]})", "scenes/Bad.json: /objects/0/components/0/speed: unknown field 'speed' of Spawner"},
        {R"({"objects": [{"components": [{"type": "Spawner", "period": "fast"}]}]})", "/objects/0/components/0/period: expected a number"},
        {R"({"objects": [{"components": [{"type": "Spawner", "element": "Wind"}]}]})", "/objects/0/components/0/element: 'Wind' is not a member of"},
        {R"({"objects": [{"components": [{"type": "Spawner", "target": {"ref": "ghost"}}]}]})", "/objects/0/components/0/target: reference to unknown id 'ghost'"},
        {R"({"objects": [{"components": [{"type": "Spawner", "offset": [1, 2]}]}]})", "/objects/0/components/0/offset: expected an array of 3 numbers"},
        {R"({"objects": [{"components": [{"type": "Spawner", "shot": "../outside.json"}]}]})", "the path must stay inside content/"},
        {R"({"objects": [{"components": [{"type": "Spawner", "shot": "prefabs/Missing.json"}]}]})", "prefabs/Missing.json: file not found"},
        {R"({"objects": [{"prefab": "prefabs/Shot.json", "overrides": [{"path": "Nowhere", "active": true}]}]})", "/objects/0/overrides/0: the prefab has no object at 'Nowhere'"},
        {R"({"objects": [{"name": "A", "colour": "red"}]})", "/objects/0/colour: unknown object key 'colour'"},
        {R"({"objects": [{"name": "A", "id": "x"}, {"name": "B", "id": "x"}]})", "/objects/1: id 'x' is used twice"},
        {R"({"objects": [ {"name": )", "scenes/Bad.json: not valid JSON"},
    };
    for (const BrokenCase& c : cases) {
        Write("scenes/Bad.json", c.scene);
        Log::ClearRecent();
        EXPECT_FALSE(SceneManager::LoadSceneNow("Bad")) << c.scene;
        EXPECT_TRUE(Log::Contains(LogType::Error, c.expected)) << c.expected << "\n  got: "
                                                                << (Log::Recent().empty() ? "" : Log::Recent().back().message);
    }
}

TEST_F(ContentFiles, ValidationReportsTheFirstBrokenFileAndPassesACleanTree)
{
    Write("build.json", R"({"scenes": ["Good"]})");
    Write("scenes/Good.json", R"({"objects": [{"name": "A"}]})");
    std::ostringstream clean;
    EXPECT_EQ(Content::ValidateAll(clean, true), 0) << clean.str();

    Write("scenes/Zbroken.json", R"({"objects": [{"components": [{"type": "Ghost"}]}]})");
    std::ostringstream broken;
    EXPECT_EQ(Content::ValidateAll(broken, true), 1);
    EXPECT_NE(broken.str().find("scenes/Zbroken.json: /objects/0/components/0: unknown component type 'Ghost'"), std::string::npos) << broken.str();
}

} // namespace
} // namespace engine::testing
