/*
 * Checks how JSON content files become scenes, prefabs and data assets, and how bad files are
 * refused. The types declared first are registered with their fields and checks, so the loader can
 * fill them by name. Each test then writes files into its own temporary content root, loads or
 * validates them, and looks at the resulting objects or at the logged error. The shared root, the
 * active scene and the recent log entries are global state, so the root is set before a test body
 * runs and the log is cleared before an error is looked for.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>

#include "engine/animation/AnimatorController.h"
#include "engine/data/Assets.h"
#include "engine/data/Content.h"
#include "engine/data/JsonText.h"
#include "engine/data/TypeRegistry.h"
#include "engine/localization/Localization.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Objects.h"
#include "support/EngineFixture.h"

namespace engine::testing {
namespace {

// The values have a gap, so a name has to be matched to its value and not to its position in the
// list.
enum class Element { Fire = 0, Ice = 3 };

} // namespace
} // namespace engine::testing

// Stands at global scope with full names, which is why the namespaces are closed before it and
// opened again after it. The enum is still reachable through engine::testing although it sits in
// an anonymous namespace.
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

// Holds one field of each kind the loader is tested with: number, enum, vector, references to an
// object and to a component, a list of references, a prefab and a data asset. The defaults stay in
// place for fields a file leaves out.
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

ENGINE_RECORD(Drop)
{
    type.Field("coins", &Drop::coins).Field("item", &Drop::item).Check([](const Drop& drop, LoadContext& context) {
        // The field name is added to the path of the record being read, so a negative count in the
        // second drop of a table is reported at /drops/1/coins.
        if (drop.coins < 0)
            context.FailAt("coins", "a drop gives no negative coins");
    });
}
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
        .Field("loot", &Spawner::loot)
        .Check([](const Spawner& spawner, LoadContext& context) {
            // Written as a negated comparison so that a NaN, which compares false with everything,
            // would be refused as well as zero and negative values.
            if (!(spawner.period > 0))
                context.FailAt("period", "a spawner needs a period above 0");
        });
}

// Gives each test an empty content root holding one prefab and one loot table. The prefab's
// Spawner names itself as partner and its child Trail starts inactive; several tests count on
// both.
class ContentFiles : public EngineFixture {
protected:
    void SetUp() override
    {
        EngineFixture::SetUp();
        // The process id and the test name keep tests that run at the same time out of each
        // other's folders. Clearing the folder first removes files left by an earlier run that had
        // the same id.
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
        // The base class tears down first, while the content files still exist; only then is the
        // folder deleted.
        EngineFixture::TearDown();
        std::filesystem::remove_all(root);
    }
    void Write(const std::string& path, const std::string& text)
    {
        std::filesystem::create_directories((root / path).parent_path());
        // The stream is a temporary, so the file is flushed and closed at the end of this
        // statement and can be loaded right after the call.
        std::ofstream(root / path) << text;
    }
    // Writes scenes/NAME.json and loads it: `expected` is the error it must log, or empty when
    // it must load.
    void ExpectLoad(const std::string& name, const std::string& scene, const std::string& expected)
    {
        Write("scenes/" + name + ".json", scene);
        // Without this, an error left by an earlier case could satisfy the search below.
        Log::ClearRecent();
        // One comparison covers both directions: with an empty expectation the load must succeed,
        // and with any other it must fail.
        EXPECT_EQ(SceneManager::LoadSceneNow(name), expected.empty()) << LastError();
        EXPECT_TRUE(expected.empty() || Log::Contains(LogType::Error, expected)) << LastError();
    }
    // The message of the last error logged, for failure reports.
    static std::string LastError() { return Log::Recent().empty() ? std::string() : Log::Recent().back().message; }
    // The content root of the current test; the paths given to Write are relative to it.
    std::filesystem::path root;
};

TEST_F(ContentFiles, EveryKindOfFieldIsReadFromAScene)
{
    // References take two forms here. "p1" is an id given in the file, while "target/P2" starts at
    // an id and goes on by child name, which reaches an object that has no id of its own. The
    // Spawner also refers to its own id.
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
    // Forward is +Z, so a turn of 90 degrees about Y brings it to +X. Read as radians, 90 would
    // give an x of about 0.89 and miss the tolerance.
    const glm::vec3 forward = spawner->target->transform().forward();
    EXPECT_NEAR(forward.x, 1.0f, 1e-5f) << "rotation is Euler degrees";
}

TEST_F(ContentFiles, AnInstantiatedPrefabPointsIntoItselfAndKeepsItsTemplateUntouched)
{
    const GameObject* prefab = Content::Prefab("prefabs/Shot.json");
    ASSERT_NE(prefab, nullptr);
    GameObject& first = Instantiate(*prefab);
    GameObject& second = Instantiate(*prefab, {5, 0, 0}, glm::identity<glm::quat>());
    // A plain copy of the reference would leave both instances pointing at the template's Spawner.
    // Instead each copy has to point at its own, and the template, checked below, still at itself.
    EXPECT_EQ(first.GetComponent<Spawner>()->partner.Get(), first.GetComponent<Spawner>());
    EXPECT_EQ(second.GetComponent<Spawner>()->partner.Get(), second.GetComponent<Spawner>());
    EXPECT_EQ(second.transform().position().x, 5.0f);
    EXPECT_FALSE(second.transform().Find("Trail")->gameObject().activeSelf());
    EXPECT_EQ(prefab->GetComponent<Spawner>()->partner.Get(), prefab->GetComponent<Spawner>());
    EXPECT_FALSE(prefab->activeInHierarchy()) << "a template never comes to life";
}

TEST_F(ContentFiles, APrefabInstanceTakesOverridesAndExtraParts)
{
    // The name and position replace those of the prefab's root, an override with a type changes
    // fields of a component, and one with a path reaches a nested object. "shot/Trail" shows that
    // a reference from elsewhere in the scene can go through the instance's id into the prefab's
    // children.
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
    // The watcher refers to the first Spawner, the one the scene below takes out, so the instance
    // must give it another partner.
    Write("prefabs/Body.json", R"({"object": {"name": "Body", "components": [{"type": "Spawner", "id": "behaviour", "period": 3},
                                                                  {"type": "Spawner", "id": "watcher", "partner": {"ref": "behaviour"}}]}})");
    // Overrides apply in order. The first removes the Spawner with id "behaviour", so the second,
    // which again names only the type, lands on the watcher. References also point forward:
    // trailPart names "body", which stands later in the file, so ids can be resolved only once the
    // whole scene is known.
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
    // Two came from the prefab, one was removed and one added. The remaining watcher comes first
    // and the added replacement second, and the checks below rely on that order.
    ASSERT_EQ(parts.size(), 2u);
    EXPECT_EQ(parts[0]->partner.Get(), parts[1]) << "the remaining part points at the one put in";
    EXPECT_FLOAT_EQ(parts[1]->period, 7.0f);
    const Spawner* trailPart = shot->transform().Find("Trail")->gameObject().GetComponent<Spawner>();
    ASSERT_NE(trailPart, nullptr) << "a nested object of an instance takes parts too";
    EXPECT_EQ(trailPart->target.Get(), body);
    EXPECT_EQ(parts[1]->partner.Get(), trailPart);
    const GameObject* prefab = Content::Prefab("prefabs/Body.json");
    EXPECT_EQ(prefab->GetComponents<Spawner>().size(), 2u) << "the prefab itself keeps its parts";

    // Removing a component that is not there is an error and not a silent no-op, so an override
    // left behind after a prefab changed gets noticed.
    Write("scenes/Broken.json", R"({"objects": [{"prefab": "prefabs/Shot.json", "overrides": [{"path": "Trail", "type": "Spawner", "remove": true}]}]})");
    EXPECT_FALSE(SceneManager::LoadSceneNow("Broken"));
    EXPECT_TRUE(Log::Contains(LogType::Error, "'Trail' has no Spawner to remove"));
}

// A scene text that must be refused, with a piece of the error it must log. The piece is searched
// for as a substring, so it may leave out the file name or the end of the message.
struct BrokenCase {
    const char* scene;
    const char* expected; // file and JSON path and reason
};

TEST_F(ContentFiles, ABrokenFileIsReportedWithItsFileAndJsonPath)
{
    // Each text holds one fault, so the path in the error can come only from that fault. A
    // repeated id is reported at the second object that uses it. The layer 4294967297 is 2^32 + 1,
    // which would turn into 1 if it were cut to 32 bits, so the range has to be checked before the
    // number is narrowed.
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
        {R"({"objects": [{"name": "A", "layer": 4294967297}]})", "/objects/0/layer: the number 4294967297 is out of range"},
    };
    for (const BrokenCase& c : cases) {
        Write("scenes/Bad.json", c.scene);
        // Cleared for each case, because many cases share the start of their path and could match
        // an earlier error.
        Log::ClearRecent();
        EXPECT_FALSE(SceneManager::LoadSceneNow("Bad")) << c.scene;
        EXPECT_TRUE(Log::Contains(LogType::Error, c.expected)) << c.expected << "\n  got: "
                                                                << (Log::Recent().empty() ? "" : Log::Recent().back().message);
    }
}

TEST_F(ContentFiles, AnErrorQuotesOnlyTheStartOfAHugeTextFromTheFile)
{
    // A million characters go into each place where an error quotes the file: an object key, a
    // component type, a layer name, an enum name, a reference, a field name and a prefab path. The
    // doubled braces in the formats come out as single ones.
    const std::string huge(1'000'000, 'x');
    const std::string cases[] = {
        fmt::format(R"({{"objects": [{{"{}": 1}}]}})", huge),
        fmt::format(R"({{"objects": [{{"components": [{{"type": "{}"}}]}}]}})", huge),
        fmt::format(R"({{"objects": [{{"layer": "{}"}}]}})", huge),
        fmt::format(R"({{"objects": [{{"components": [{{"type": "Spawner", "element": "{}"}}]}}]}})", huge),
        fmt::format(R"({{"objects": [{{"components": [{{"type": "Spawner", "target": {{"ref": "{}"}}}}]}}]}})", huge),
        fmt::format(R"({{"objects": [{{"components": [{{"type": "Spawner", "{}": 1}}]}}]}})", huge),
        fmt::format(R"({{"objects": [{{"prefab": "prefabs/{}.json"}}]}})", huge),
    };
    for (const std::string& scene : cases) {
        Write("scenes/Huge.json", scene);
        Log::ClearRecent();
        EXPECT_FALSE(SceneManager::LoadSceneNow("Huge"));
        // The limit leaves room for the file, the path and the reason but not for the text itself.
        // The second check makes sure the start of the text is still quoted, followed by dots to
        // mark the cut.
        EXPECT_LT(LastError().size(), 1000u) << LastError().substr(0, 200);
        EXPECT_NE(LastError().find("xxx..."), std::string::npos) << LastError().substr(0, 200);
    }
}

TEST_F(ContentFiles, ValidationReportsTheFirstBrokenFileAndPassesACleanTree)
{
    Write("build.json", R"({"scenes": ["Good"]})");
    Write("scenes/Good.json", R"({"objects": [{"name": "A"}]})");
    std::ostringstream clean;
    EXPECT_EQ(Content::ValidateAll(clean, true), 0) << clean.str();

    // The build list names only Good, so this file is found because validation goes through the
    // content folder and not just the listed scenes. The return value is the number of broken
    // files.
    Write("scenes/Zbroken.json", R"({"objects": [{"components": [{"type": "Ghost"}]}]})");
    std::ostringstream broken;
    EXPECT_EQ(Content::ValidateAll(broken, true), 1);
    EXPECT_NE(broken.str().find("scenes/Zbroken.json: /objects/0/components/0: unknown component type 'Ghost'"), std::string::npos) << broken.str();
}

// A chain of prefab files, each a copy of the one before `fanOut` times (the first holds
// `fanOut` plain objects), written as prefabs/NAMEk.json.
void WriteFanOut(const std::function<void(const std::string&, const std::string&)>& write, const std::string& name, int files, int fanOut)
{
    // Level 1 holds plain leaves, and each later level refers to the file just below it. With a
    // fan-out of 8 the levels hold 9, 73, 585 and 4,681 objects, each being 1 + 8 times the one
    // before, while the files themselves stay small.
    for (int level = 1; level <= files; ++level) {
        std::string children;
        for (int i = 0; i < fanOut; ++i) {
            children += i == 0 ? "" : ", ";
            children += level == 1 ? std::string(R"({"name": "Leaf"})") : fmt::format(R"({{"prefab": "prefabs/{}{}.json"}})", name, level - 1);
        }
        write(fmt::format("prefabs/{}{}.json", name, level), fmt::format(R"({{"object": {{"name": "{}{}", "children": [{}]}}}})", name, level, children));
    }
}

// An object whose children nest `levels` deep, the innermost being `innermost`.
std::string NestedObject(int levels, const std::string& innermost)
{
    // Opens all levels first, then closes them, in loops and not by recursion, so 10,000 levels
    // cost no stack here. Two levels around {} give {"name": "L1", "children": [{"name": "L2",
    // "children": [{}]}]}. Each level adds two levels of JSON nesting, one for the object and one
    // for its array.
    std::string text;
    for (int level = 1; level <= levels; ++level)
        text += fmt::format(R"({{"name": "L{}", "children": [)", level);
    text += innermost;
    for (int level = 1; level <= levels; ++level)
        text += "]}";
    return text;
}

TEST_F(ContentFiles, ANumberTooLargeForADoubleInAnyFileTheEngineReadsIsALoadErrorNamingTheFile)
{
    // A file, its text and the call that makes the engine read it. The call returns true when the
    // load succeeded, so a null result and a false one can be checked in the same way.
    struct Case {
        std::string file;
        std::string text;
        std::function<bool()> load;
    };
    // The largest double is about 1.8e308, so 1e309 has no finite value and already the parser
    // must refuse it. That is why the same message is expected from every loader, whatever the
    // number was meant for.
    const std::vector<Case> cases = {
        {"scenes/Huge.json", R"({"objects": [{"name": "A", "position": [1e309, 0, 0]}]})", [] { return SceneManager::LoadSceneNow("Huge"); }},
        {"prefabs/Huge.json", R"({"object": {"name": "A", "position": [1e309, 0, 0]}})", [] { return Content::Prefab("prefabs/Huge.json") != nullptr; }},
        {"data/Huge.json", R"({"asset": "LootTable", "drops": [{"coins": 1e309}]})", [] { return Content::Asset("data/Huge.json") != nullptr; }},
        {"build.json", R"({"scenes": [1e309]})", [] { return Content::LoadBuildList(); }},
        {"animators/Huge.json", R"({"controller": "X", "parameters": [{"name": "P", "type": "Float", "default": 1e309}]})",
         [] { return AnimatorController::Load("animators/Huge.json") != nullptr; }},
        {"animators/clips/Huge.json", R"({"clip": {"tracks": [{"bone": "B", "position": [{"time": 1e309, "value": [0, 0, 0]}]}]}})", [this] {
             // A clip is read through a controller that names it. The controller file is valid
             // here, so the error has to name the clip file and not the file that asked for it.
             Write("animators/UsesHugeClip.json", R"({"controller": "X", "clips": {"C": "animators/clips/Huge.json"}})");
             return AnimatorController::Load("animators/UsesHugeClip.json") != nullptr;
         }},
        {"Huge.json", R"({"localization": {"Key": {"EN": 1e309}}})", [] { return Localization::LoadTable("Huge"); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        Write(c.file, c.text);
        Log::ClearRecent();
        EXPECT_FALSE(c.load());
        EXPECT_TRUE(Log::Contains(LogType::Error, c.file + ": not valid JSON")) << LastError();
    }
    // The localization calls work on static state, so it is reset before going on.
    Localization::Unload();

    // The files are all still in the folder, so a single validation run must report each of them
    // with the same reason the loaders gave.
    std::ostringstream report;
    Content::ValidateAll(report, false);
    for (const Case& c : cases)
        EXPECT_NE(report.str().find("BROKEN  " + c.file + ": not valid JSON"), std::string::npos) << c.file << "\n" << report.str();
}

TEST_F(ContentFiles, ObjectsNestedPastTheLimitsAreRefusedByNameAndThoseWithinThemBuild)
{
    // Each file nests 50 objects and puts the file before at the bottom: within the parse
    // limit file by file, but three of them stack 150 objects deep.
    for (int file = 1; file <= 3; ++file)
        Write(fmt::format("prefabs/Tower{}.json", file),
              fmt::format(R"({{"object": {}}})", NestedObject(50, file == 1 ? R"({"name": "Top"})" : fmt::format(R"({{"prefab": "prefabs/Tower{}.json"}})", file - 1))));
    // Spells out the expected path: 50 steps down through the children of Tower3 to the object
    // that pulls in Tower2. The fault is reported at that reference, because Tower3 is within the
    // limit until the other two files are added to it.
    std::string towerFault = "prefabs/Tower3.json: /object";
    for (int i = 0; i < 50; ++i)
        towerFault += "/children/0";
    towerFault += "/prefab: objects nest deeper than 128 levels";
    struct Case {
        const char* what;
        std::string scene;
        const char* expected; // empty: the scene loads
    };
    // Two limits are at work, one on JSON nesting within a file and one on objects across files.
    // Sixty levels make 60 * 2 + 3 = 123 levels of JSON, just inside 128. Two towers stack 50 + 50
    // + 1 = 101 objects and load, while three stack 151 and are refused even though each file
    // parses.
    const std::vector<Case> cases = {
        {"children 10,000 deep", fmt::format(R"({{"objects": [{}]}})", NestedObject(10'000, "{}")), "scenes/Deep.json: not valid JSON: nested deeper than 128 levels"},
        {"children 60 deep", fmt::format(R"({{"objects": [{}]}})", NestedObject(60, R"({"name": "Bottom"})")), ""},
        {"two tower files stacked", R"({"objects": [{"prefab": "prefabs/Tower2.json"}]})", ""},
        {"three tower files stacked", R"({"objects": [{"prefab": "prefabs/Tower3.json"}]})",
         towerFault.c_str()},
    };
    // The order of the cases matters for the checks after the loop, which need the two towers to
    // be the last scene that loads.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ExpectLoad("Deep", c.scene, c.expected);
    }
    // The refused three towers must leave the scene loaded before them in place. Its root is L1 of
    // Tower2, so the search starts at L2. Below L50 comes another L1, the root of Tower1, which
    // shows that the prefab took the place of the innermost object.
    const Transform* top = SceneManager::GetActiveScene().GetRootGameObjects()[0]->transform().Find("L2/L3/L4/L5/L6/L7/L8/L9/L10");
    ASSERT_NE(top, nullptr) << "the last scene that loaded is the two towers";
    EXPECT_NE(top->Find("L11/L12/L13/L14/L15/L16/L17/L18/L19/L20/L21/L22/L23/L24/L25/L26/L27/L28/L29/L30/L31/L32/L33/L34/L35/L36/L37/L38/L39/L40/L41/L42/L43/L44/L45/L46/L47/L48/L49/L50/L1"),
              nullptr);
}

TEST_F(ContentFiles, AFileThatWouldMakeTooManyObjectsIsRefusedWhileItExpands)
{
    const auto write = [this](const std::string& path, const std::string& text) { Write(path, text); };
    // Small files, each eight copies of the one before: the eighth would make about 38
    // million objects and components.
    WriteFanOut(write, "Fan", 8, 8);
    // Sixty thousand empty objects in one list: no nesting and no prefabs, so only the count can
    // refuse it.
    std::string crowd;
    for (int i = 0; i < 60'000; ++i)
        crowd += i == 0 ? "{}" : ", {}";
    struct Case {
        const char* what;
        std::string scene;
        const char* expected; // empty: the scene loads
    };
    // An empty object counts as two, so the flat list is refused at index 50000, after 100,000 are
    // used up. Fan4 comes to 9,362: ten instances make 93,620 and the eleventh passes the limit.
    // Fan5 comes to 74,898, so the second copy inside Fan6 is already too much, and the error
    // names that place although the scene asked for Fan8.
    const std::vector<Case> cases = {
        {"eight nested fans", R"({"objects": [{"prefab": "prefabs/Fan8.json"}]})",
         "prefabs/Fan6.json: /object/children/1/prefab: the file makes more than 100000 objects and components, prefab copies included"},
        {"two copies of four nested fans, 9,362 objects each", R"({"objects": [{"prefab": "prefabs/Fan4.json"}, {"prefab": "prefabs/Fan4.json"}]})", ""},
        {"60,000 objects side by side", fmt::format(R"({{"objects": [{}]}})", crowd),
         "scenes/Crowd.json: /objects/50000: the file makes more than 100000 objects and components"},
        {"eleven instances of four nested fans", fmt::format(R"({{"objects": [{}]}})", [] {
             // Builds the list in a lambda that is called on the spot, so the text can stay inside
             // the table.
             std::string instances;
             for (int i = 0; i < 11; ++i)
                 instances += fmt::format(R"({}{{"prefab": "prefabs/Fan4.json"}})", i == 0 ? "" : ", ");
             return instances;
         }()),
         "scenes/Crowd.json: /objects/10/prefab: the file makes more than 100000 objects"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ExpectLoad("Crowd", c.scene, c.expected);
    }
}

TEST_F(ContentFiles, ValidationRecognisesEveryFileByItsKindAndRefusesWhatTheGameWouldRefuse)
{
    // Registers a top-level key whose files are to be reported as skipped, with this reason, and
    // not as an unknown kind. It has to happen before the validation run below.
    Content::RegisterUncheckedKind("testRecipe", "recipes are read by a part this build leaves out");
    struct Case {
        std::string file;
        std::string text;
        std::string report; // the file's line of the report
    };
    // The kind of a file is told by its top-level keys, and its folder must then fit: a scene
    // outside scenes/ is broken even if its content is fine. Checks run for prefab instances too,
    // after the overrides, and the error then points at the overriding field and not into the
    // prefab. An error in build.json gives the index of the missing scene.
    const std::vector<Case> cases = {
        {"build.json", R"({"scenes": ["Good", "Gone"]})", "BROKEN  build.json: /scenes/1: scene 'Gone' has no file scenes/Gone.json"},
        {"scenes/Good.json", R"({"objects": [{"name": "A"}]})", "ok      scenes/Good.json"},
        {"scenes/Empty.json", "{}", "BROKEN  scenes/Empty.json: /: a scene file holds {\"objects\": [...]}"},
        {"scenes/List.json", "[]", "BROKEN  scenes/List.json: /: a scene file holds {\"objects\": [...]}"},
        {"data/Unknown.json", R"({"colour": "red"})", "BROKEN  data/Unknown.json: /: no kind of content file has these keys"},
        {"data/Number.json", "7", "BROKEN  data/Number.json: /: expected an object whose keys tell its kind"},
        {"prefabs/Stray.json", R"({"objects": []})", "BROKEN  prefabs/Stray.json: /: a scene is loaded only from scenes/"},
        {"data/Stray.txt", "x", "BROKEN  data/Stray.txt: /: not a content file"},
        {"NOTES.md", "# Notes", "notes   NOTES.md"},
        {"data/Recipe.json", R"({"testRecipe": {}})", "skipped data/Recipe.json: recipes are read by a part this build leaves out"},
        {"scenes/SmallText.json", R"({"objects": [{"components": [{"type": "Text", "fontSize": 0}]}]})",
         "BROKEN  scenes/SmallText.json: /objects/0/components/0/fontSize: font size 0 is below 1"},
        {"scenes/FlatCanvas.json", R"({"objects": [{"components": [{"type": "RectTransform"}, {"type": "Canvas", "scaleFactor": 0}]}]})",
         "BROKEN  scenes/FlatCanvas.json: /objects/0/components/1/scaleFactor: a scale factor of 0 is not positive"},
        {"scenes/StillSpawner.json", R"({"objects": [{"components": [{"type": "Spawner", "period": 0}]}]})",
         "BROKEN  scenes/StillSpawner.json: /objects/0/components/0/period: a spawner needs a period above 0"},
        {"scenes/OverriddenSpawner.json", R"({"objects": [{"prefab": "prefabs/Shot.json", "overrides": [{"type": "Spawner", "fields": {"period": -1}}]}]})",
         "BROKEN  scenes/OverriddenSpawner.json: /objects/0/overrides/0/fields/period: a spawner needs a period above 0"},
        {"data/BadLoot.json", R"({"asset": "LootTable", "drops": [{"coins": 1}, {"coins": -3}]})",
         "BROKEN  data/BadLoot.json: /drops/1/coins: a drop gives no negative coins"},
    };
    for (const Case& c : cases)
        Write(c.file, c.text);
    std::ostringstream report;
    // All files are in place before this single run, so the report covers the table together with
    // the prefab and loot table from SetUp.
    const int broken = Content::ValidateAll(report, false);
    // Looks for a line that begins with the given text, so the table may leave out the end of a
    // message. A plain search through the whole report could also match in the middle of a line.
    const auto reported = [&report](const std::string& start) {
        std::istringstream lines(report.str());
        for (std::string line; std::getline(lines, line);)
            if (line.starts_with(start))
                return true;
        return false;
    };
    int expectedBroken = 0;
    for (const Case& c : cases) {
        // The total is taken from the table, so a new case adjusts it by itself. At present 12 of
        // the 15 files are broken, and the equality below also fails if any other file, such as
        // those from SetUp, is reported as broken.
        expectedBroken += c.report.starts_with("BROKEN") ? 1 : 0;
        EXPECT_TRUE(reported(c.report)) << c.report << "\n" << report.str();
    }
    EXPECT_EQ(broken, expectedBroken) << report.str();
    EXPECT_TRUE(reported("ok      prefabs/Shot.json"));

    // Loads one of the broken scenes for real. The path and reason must be the same as in the
    // report, so that validation and the game agree on what counts as an error.
    Log::ClearRecent();
    EXPECT_FALSE(SceneManager::LoadSceneNow("SmallText")) << "the game refuses what validation refuses";
    EXPECT_TRUE(Log::Contains(LogType::Error, "scenes/SmallText.json: /objects/0/components/0/fontSize: font size 0 is below 1")) << LastError();
}

} // namespace
} // namespace engine::testing
