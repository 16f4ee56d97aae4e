#include <gtest/gtest.h>

#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/scene/Objects.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "game/GameFixture.h"
#include "game/frame/Observer.h"
#include "game/player/ControlPoint.h"
#include "game/player/Gun.h"
#include "game/player/GunsHolder.h"
#include "game/player/Player.h"
#include "game/player/RouteFixtures.h"
#include "platform/Services.h"
#include "platform/doubles/ScriptedPublisherSdk.h"

namespace game::testing {
namespace {

// The test route of the game's content, played by a scripted finger. The enemies of the
// enemies' own module stand in as fixtures on the scene's enemy models, and the gun slider's
// change is raised here as the slider will.
class TestRouteScene : public GameFixture {
protected:
    void SetUp() override
    {
        GameFixture::SetUp();
        platform::Services::Install<platform::ScriptedPublisherSdk>();
        // The scene has to be loaded before anything below can be found. A failed ASSERT here ends
        // the set-up and keeps the test body from running, so the body can use the pointers
        // unchecked.
        ASSERT_TRUE(engine::SceneManager::LoadSceneNow("TestRoute"));
        for (ControlPoint* point : engine::FindObjectsOfType<ControlPoint>())
            for (engine::Transform* child : Children(point->transform()))
                if (child->gameObject().name().starts_with("Enemy"))
                    child->gameObject().AddComponent<FixtureEnemy>();
        hub = Observer::Instance();
        player = engine::FindObjectOfType<Player>();
        ASSERT_NE(hub, nullptr);
        ASSERT_NE(player, nullptr);
        hub->OnTapAttack.Add([this] { ++taps; });
        hub->OnHoldAttack.Add([this] { ++holds; });
        hub->OnWinLevel.Add([this] { ++wins; });
        // Names are appended in the order the points start, so the last entry is the point the
        // player has reached.
        hub->OnPointStarted.Add([this](ControlPoint& point) { started.push_back(point.gameObject().name()); });
        for (engine::Button* button : engine::FindObjectsOfType<engine::Button>())
            if (button->gameObject().name() == "StartButton")
                startButton = button;
        ASSERT_NE(startButton, nullptr);
    }
    void TearDown() override
    {
        engine::Input::Reset();
        platform::Services::UninstallAll();
        GameFixture::TearDown();
    }
    static std::vector<engine::Transform*> Children(const engine::Transform& parent)
    {
        std::vector<engine::Transform*> children;
        for (int i = 0; i < parent.childCount(); ++i)
            children.push_back(parent.GetChild(i));
        return children;
    }
    // Holds the pointer down for the given frames, then releases it for one frame so that the
    // release is seen too. The length decides the gesture: one frame counts as a tap, while 20 or
    // 30 frames count as a hold.
    static void Tap(glm::vec2 pixel, int frames = 1)
    {
        engine::Input::SetPointer(true, pixel);
        Frames(frames);
        engine::Input::SetPointer(false, pixel);
        Frames(1);
    }
    // Turns fractions of a 1080 by 1920 screen into pixels, so {0.5, 0.6} becomes (540, 1152).
    [[nodiscard]] static glm::vec2 ScreenPoint(glm::vec2 fractions) { return fractions * glm::vec2(1080, 1920); }
    // Steps one frame at a time until the named point is the latest to start, giving up after 900
    // frames so a stuck route fails instead of looping forever. If the point has already started
    // last, no frame runs. A failed ASSERT leaves only this helper, not the test that called it.
    void FramesUntilStarted(const std::string& point)
    {
        for (int frame = 0; frame < 900 && (started.empty() || started.back() != point); ++frame)
            Frames(1);
        ASSERT_FALSE(started.empty());
        ASSERT_EQ(started.back(), point);
    }
    // The cast yields null for an enemy of another type, so callers rely on the components
    // attached in the set-up. A name that matches no point gives an empty list.
    [[nodiscard]] std::vector<FixtureEnemy*> EnemiesOf(const std::string& point) const
    {
        std::vector<FixtureEnemy*> enemies;
        for (ControlPoint* candidate : engine::FindObjectsOfType<ControlPoint>())
            if (candidate->gameObject().name() == point)
                for (const auto& enemy : candidate->AllEnemies())
                    enemies.push_back(dynamic_cast<FixtureEnemy*>(enemy.Get()));
        return enemies;
    }
    // Measures the angle between the view direction and the line to the enemy's look-at height,
    // not to its feet. Rounding can push the dot product of two unit vectors just past 1, where
    // acos gives NaN, hence the clamp.
    [[nodiscard]] float CameraDegreesFrom(const FixtureEnemy& enemy) const
    {
        const engine::Transform& view = player->Camera()->transform();
        const glm::vec3 towards = glm::normalize(enemy.Position() + glm::vec3(0, enemy.lookAtAdditiveHeight, 0) - view.position());
        return glm::degrees(std::acos(std::clamp(glm::dot(view.forward(), towards), -1.0f, 1.0f)));
    }
    // Needs a non-empty list, since it starts from the front element. On equal distances the
    // earlier enemy stays.
    [[nodiscard]] const FixtureEnemy& Nearest(const std::vector<FixtureEnemy*>& enemies) const
    {
        const FixtureEnemy* nearest = enemies.front();
        for (const FixtureEnemy* enemy : enemies)
            if (glm::length(enemy->Position() - player->transform().position()) < glm::length(nearest->Position() - player->transform().position()))
                nearest = enemy;
        return *nearest;
    }

    Observer* hub = nullptr;
    Player* player = nullptr;
    engine::Button* startButton = nullptr;
    std::vector<std::string> started;
    int taps = 0;
    int holds = 0;
    int wins = 0;
};

TEST_F(TestRouteScene, AFingerPlaysTheRouteFromTheStartButtonToTheFinish)
{
    Frames(30);
    EXPECT_FALSE(hub->IsGameLaunched());
    EXPECT_EQ(player->transform().position(), glm::vec3(0.0f)) << "the player waits for the start";

    Tap(startButton->GetComponent<engine::RectTransform>()->position());
    ASSERT_TRUE(hub->IsGameLaunched());
    EXPECT_FALSE(startButton->gameObject().activeSelf()) << "the start button goes once pressed";
    Frames(10);
    EXPECT_TRUE(player->IsMoving()) << "walking to the first point";

    // First point: face the nearest enemy, tap and hold the held gun, then its enemies fall.
    FramesUntilStarted("ControlPoint1");
    // Gives the player time to stop and the camera time to turn before both are checked.
    Frames(90);
    EXPECT_FALSE(player->IsMoving());
    const std::vector<FixtureEnemy*> first = EnemiesOf("ControlPoint1");
    ASSERT_EQ(first.size(), 2u);
    EXPECT_LT(CameraDegreesFrom(Nearest(first)), 3.0f);
    GunsHolder& holder = *engine::FindObjectOfType<GunsHolder>();
    EXPECT_EQ(holder.CurrentGun()->gunType, GunType::FireGun);
    Tap(ScreenPoint({0.5f, 0.6f}));
    Frames(10);
    EXPECT_EQ(taps, 1);
    Tap(ScreenPoint({0.5f, 0.6f}), 30);
    EXPECT_EQ(holds, 1);
    for (FixtureEnemy* enemy : first)
        enemy->Defeat();

    // Second point, walked to: another gun, held for a while, and the enemies fall again.
    FramesUntilStarted("ControlPoint2");
    hub->OnChangeGun.Raise(GunType::IceGun);
    Frames(30);
    EXPECT_EQ(holder.CurrentGun()->gunType, GunType::IceGun);
    Frames(150); // the camera turns a frame's time of the way each frame
    EXPECT_LT(CameraDegreesFrom(Nearest(EnemiesOf("ControlPoint2"))), 3.0f);
    Tap(ScreenPoint({0.4f, 0.7f}), 20);
    // The counters are never reset, so this is the second hold of the run. Taps reaching only 2
    // further down also shows that neither hold was counted as a tap.
    EXPECT_EQ(holds, 2);
    Tap(ScreenPoint({0.6f, 0.7f}));
    Frames(10);
    EXPECT_EQ(taps, 2);
    for (FixtureEnemy* enemy : EnemiesOf("ControlPoint2"))
        enemy->Defeat();

    // The last point is jumped to and holds the finish.
    Frames(20);
    EXPECT_FALSE(player->IsMoving()) << "a jump is no walk";
    EXPECT_GT(player->transform().position().y, 0.5f) << "in the air";
    FramesUntilStarted("ControlPoint3");
    // Reaching the last point is not yet the win, which has to come exactly once within the next
    // 70 frames.
    EXPECT_EQ(wins, 0);
    Frames(70);
    EXPECT_EQ(wins, 1);
    EXPECT_FALSE(hub->IsGameLaunched());

    // A run can meet every expectation above and still have logged an error, so the recent log is
    // searched as well.
    for (const engine::Log::Entry& entry : engine::Log::Recent())
        EXPECT_NE(entry.type, engine::LogType::Error) << entry.message;
}

} // namespace
} // namespace game::testing
