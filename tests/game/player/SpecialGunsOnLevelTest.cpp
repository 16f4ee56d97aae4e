#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>
#include <typeinfo>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/Time.h"
#include "engine/data/Content.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Objects.h"
#include "engine/scene/SceneManager.h"
#include "engine/storage/Prefs.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "game/GameFixture.h"
#include "game/player/Finger.h"
#include "game/enemies/Enemy.h"
#include "game/frame/Observer.h"
#include "game/player/BlackHoleGun.h"
#include "game/player/ControlPoint.h"
#include "game/player/FireBallGun.h"
#include "game/player/GunsHolder.h"
#include "game/player/Player.h"
#include "game/player/PolymorphGun.h"
#include "game/player/TelekiFireLightningGun.h"
#include "game/player/TelekiLightningGun.h"
#include "game/player/ValentineGun.h"
#include "game/ui/GunButton.h"
#include "game/ui/GunButtonsHolder.h"
#include "platform/Services.h"
#include "platform/doubles/ScriptedPublisherSdk.h"

namespace game::testing {
namespace {

using nlohmann::json;

constexpr const char* kLevel = "Level02_Yard";
constexpr const char* kRigPrefab = "prefabs/player/PlayerRig.json";

enum class Touch { Tap, Hold };

struct GunCase {
    const char* name;
    GunType slot; // the gun type it is selected by on the slider
    // The shipped rig does not carry it: the rig of the level takes it in place of an element
    // gun, the way the special guns' yard scene places it, with its hands.
    bool placed;
    Touch touch;
    std::function<bool(const Gun&)> isIt;
};

template <typename G>
std::function<bool(const Gun&)> Is()
{
    return [](const Gun& gun) { return typeid(gun) == typeid(G); };
}

json& RigOf(json& scene)
{
    for (json& object : scene["objects"])
        if (object.value("prefab", "") == kRigPrefab)
            return object;
    throw std::runtime_error("no player rig in the scene");
}

// The shipped level with its rig changed as the special guns' yard changes the same prefab: the
// fire-ball gun instead of the fire gun, the composite guns on the lightning and telekinesis
// guns' places, each selected by that gun's type. The level keeps its own route.
std::string LevelWithPlacedGuns()
{
    json level = engine::Content::ReadJson(std::string("scenes/") + kLevel + ".json");
    json yard = engine::Content::ReadJson("scenes/SpecialGunsYard.json");
    json& rig = RigOf(level);
    const json& yardRig = RigOf(yard);
    rig["id"] = yardRig.at("id"); // the yard's overrides name the rig's parts through it
    for (const json& change : yardRig.at("overrides"))
        if (change.contains("path") || change.value("type", "") != "Player")
            rig["overrides"].push_back(change);
    return level.dump();
}

// A shipped level played by a finger with one special gun, chosen on the gun slider by taps on
// its arrows: the player walks to the first point and the finger attacks one of its enemies
// until it is defeated.
class SpecialGunsOnLevel : public GameFixture, public ::testing::WithParamInterface<GunCase> {
protected:
    void SetUp() override
    {
        GameFixture::SetUp();
        platform::Services::Install<platform::ScriptedPublisherSdk>();
        // The guns the slider offers besides the first; the rest stay locked and off the way.
        for (const char* owned : {"LightningGunProgress", "TelekinesisGunProgress", "BlackHoleGunProgress", "PolymorphGunProgress",
                                  "ValentineGunProgress"})
            engine::Prefs::SetInt(owned, 1);
        engine::Prefs::SetInt("LastSelectedGun", static_cast<int>(GunType::FireGun));
        if (GetParam().placed)
            AddScene(kLevel, LevelWithPlacedGuns());
        ASSERT_TRUE(engine::SceneManager::LoadSceneNow(kLevel));
        Frames(30); // the level's UI is put in place at its start
        hub = Observer::Instance();
        player = engine::FindObjectOfType<Player>();
        holder = engine::FindObjectOfType<GunsHolder>();
        slider = engine::FindObjectOfType<GunButtonsHolder>(true);
        ASSERT_NE(hub, nullptr);
        ASSERT_NE(player, nullptr);
        ASSERT_NE(holder, nullptr);
        ASSERT_NE(slider, nullptr);
        hub->OnPointStarted.Add([this](ControlPoint&) { ++pointsStarted; });
        hub->OnLoseLevel.Add([this] { ++losses; });
    }
    void TearDown() override
    {
        engine::Input::Reset();
        platform::Services::UninstallAll();
        GameFixture::TearDown();
    }

    static void Tap(const engine::Button& button) { finger::Tap(button.GetComponent<engine::RectTransform>()->screenRect().center()); }

    void PressStart()
    {
        for (engine::Button* button : engine::FindObjectsOfType<engine::Button>())
            if (button->gameObject().name() == "StartButton")
                Tap(*button);
        ASSERT_TRUE(hub->IsGameLaunched());
    }
    // Arrow taps towards the gun's button until the hands hold it.
    void SelectOnSlider(GunType gun)
    {
        for (int tap = 0; tap < 12 && holder->CurrentGun()->gunType != gun; ++tap) {
            const GunButton* button = slider->ShownButtonOf(gun);
            ASSERT_NE(button, nullptr) << engine::EnumName(gun) << " has no button on the slider";
            int index = 0;
            while (slider->Buttons()[static_cast<std::size_t>(index)].Get() != button)
                ++index;
            Tap(index > slider->NearestButtonIndex() ? *slider->rightArrow : *slider->leftArrow);
            Frames(20);
        }
        ASSERT_EQ(holder->CurrentGun()->gunType, gun);
    }

    [[nodiscard]] ControlPoint& FirstPoint() const { return *player->ControlPoints().front().Get(); }
    [[nodiscard]] Enemy* NearestOfFirstPoint() const
    {
        Enemy* nearest = nullptr;
        for (const engine::Ref<IRouteEnemy>& entry : FirstPoint().AllEnemies()) {
            auto* enemy = dynamic_cast<Enemy*>(entry.Get());
            if (enemy == nullptr || !enemy->IsAlive())
                continue;
            if (nearest == nullptr || Distance(*enemy) < Distance(*nearest))
                nearest = enemy;
        }
        return nearest;
    }
    [[nodiscard]] float Distance(const Enemy& enemy) const { return glm::length(enemy.transform().position() - player->transform().position()); }

    // Taps, or holds of a little more than a second that follow the enemy and then let go, on
    // the enemy until it is out of the fight, for at most `seconds`.
    void AttackUntilDefeated(const engine::Ref<Enemy>& target, Touch touch, double seconds)
    {
        const double until = engine::Time::time() + seconds;
        while (engine::Time::time() < until && losses == 0) {
            const Enemy* enemy = target.Get();
            if (enemy == nullptr || !enemy->IsAlive())
                break;
            if (touch == Touch::Tap) {
                finger::Tap(finger::ChestOf(*player, *enemy));
                Frames(18);
                continue;
            }
            finger::HoldOn(*player, [&]() -> const Enemy* {
                const Enemy* held = target.Get();
                return held != nullptr && held->IsAlive() ? held : nullptr;
            });
        }
        engine::Input::SetPointer(false, engine::Input::touchPosition());
        Frames(1);
    }

    Observer* hub = nullptr;
    Player* player = nullptr;
    GunsHolder* holder = nullptr;
    GunButtonsHolder* slider = nullptr;
    int pointsStarted = 0;
    int losses = 0;
};

TEST_P(SpecialGunsOnLevel, TheGunChosenOnTheSliderDefeatsAnEnemyOfTheFirstPointAndLeavesNoneHiddenAndAlive)
{
    const GunCase& gun = GetParam();
    PressStart();
    SelectOnSlider(gun.slot);
    ASSERT_TRUE(gun.isIt(*holder->CurrentGun())) << "the slider's " << engine::EnumName(gun.slot) << " is not the " << gun.name;
    for (int frame = 0; frame < 900 && pointsStarted == 0; ++frame)
        Frames(1);
    ASSERT_EQ(pointsStarted, 1) << "the player reached the first point";
    Frames(30); // the camera finds the nearest enemy

    const engine::Ref<Enemy> target(NearestOfFirstPoint());
    ASSERT_NE(target.Get(), nullptr);
    int targetDefeats = 0;
    target->OnDefeated().Add([&targetDefeats] { ++targetDefeats; });
    AttackUntilDefeated(target, gun.touch, 30);
    Frames(180); // a defeat told after the blow (the figure, the charm) has been told

    EXPECT_EQ(losses, 0);
    EXPECT_EQ(targetDefeats, 1);
    // What is left of it (some defeats remove the enemy) is out of the fight.
    if (const Enemy* left = target.Get()) {
        EXPECT_FALSE(left->IsAlive());
    }
    EXPECT_GE(FirstPoint().defeatedEnemiesCount(), 1) << "counted by its point";
    for (const engine::Ref<IRouteEnemy>& entry : FirstPoint().AllEnemies()) {
        if (const auto* enemy = dynamic_cast<const Enemy*>(entry.Get())) {
            EXPECT_FALSE(enemy->IsAlive() && !enemy->gameObject().activeInHierarchy()) << enemy->gameObject().name() << " is hidden and alive";
        }
    }
    for (const engine::Log::Entry& entry : engine::Log::Recent())
        EXPECT_TRUE(entry.type != engine::LogType::Error && entry.type != engine::LogType::Exception) << entry.message;
}

INSTANTIATE_TEST_SUITE_P(
    ShippedLevel, SpecialGunsOnLevel,
    ::testing::Values(GunCase{"BlackHoleGunHeld", GunType::BlackHoleGun, false, Touch::Hold, Is<BlackHoleGun>()},
                      GunCase{"BlackHoleGunTapped", GunType::BlackHoleGun, false, Touch::Tap, Is<BlackHoleGun>()},
                      GunCase{"PolymorphGun", GunType::PolymorphGun, false, Touch::Tap, Is<PolymorphGun>()},
                      GunCase{"ValentineGun", GunType::ValentineGun, false, Touch::Tap, Is<ValentineGun>()},
                      GunCase{"FireBallGun", GunType::FireGun, true, Touch::Hold, Is<FireBallGun>()},
                      GunCase{"TelekiLightningGun", GunType::LightningGun, true, Touch::Hold, Is<TelekiLightningGun>()},
                      GunCase{"TelekiFireLightningGun", GunType::TelekinesisGun, true, Touch::Tap, Is<TelekiFireLightningGun>()}),
    [](const ::testing::TestParamInfo<GunCase>& info) { return std::string(info.param.name); });

} // namespace
} // namespace game::testing
