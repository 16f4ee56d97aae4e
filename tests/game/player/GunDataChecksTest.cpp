/*
 * Feeds out-of-range tuning values to gun, shot and hand components, one per scene, and checks
 * what becomes of them. A table row supplies the component, the field, the bad text, a reader and
 * the expected default. The loop turns a row into a scene with one object, loads it, then compares
 * the live field with the default and looks for the error in the log. Clearing the log has to come
 * before the load, and reading has to come after it.
 */
#include <gtest/gtest.h>

#include <functional>

#include "engine/core/Log.h"
#include "engine/scene/Objects.h"
#include "game/GameFixture.h"
#include "game/player/BlackHoleShot.h"
#include "game/player/FireBallGun.h"
#include "game/player/PolymorphGun.h"
#include "game/player/PolymorphShot.h"
#include "game/player/TelekiFireLightningHands.h"
#include "game/player/ValentineGun.h"

namespace game::testing {
namespace {

class GunDataChecksTest : public GameFixture {};

// Each typing error a tuning value can carry, in the component it belongs to: the value is logged
// naming the object and the field, and the default stands in for it.
TEST_F(GunDataChecksTest, ATuningValueOutOfItsRangeIsLoggedAndReplacedByItsDefault)
{
    struct Case {
        const char* component;
        const char* field;
        // Kept as text because it is used twice: pasted unquoted into the JSON, where it is a
        // number, and matched as written in the logged message.
        const char* value;
        bool shot; // a shot needs its body
        std::function<float()> read;
        float fallback;
    };
    const Case cases[] = {
        {"FireBallGun", "scaleStep", "-1", false, [] { return engine::FindObjectOfType<FireBallGun>()->scaleStep; }, FireBallGun::kDefaultScaleStep},
        {"FireBallGun", "maxScale", "0", false, [] { return engine::FindObjectOfType<FireBallGun>()->maxScale; }, FireBallGun::kDefaultMaxScale},
        {"PolymorphGun", "_shootPeriod", "-2", false, [] { return engine::FindObjectOfType<PolymorphGun>()->_shootPeriod; },
         AlternatingShotGun::kDefaultShootPeriod},
        {"ValentineGun", "_shootPeriod", "-0.5", false, [] { return engine::FindObjectOfType<ValentineGun>()->_shootPeriod; },
         AlternatingShotGun::kDefaultShootPeriod},
        {"BlackHoleShot", "disableTime", "0", true, [] { return engine::FindObjectOfType<BlackHoleShot>()->disableTime; },
         BlackHoleShot::kDefaultDisableTime},
        {"PolymorphShot", "disableTime", "-1", true, [] { return engine::FindObjectOfType<PolymorphShot>()->DisableTime(); },
         TimedElementShot::kDefaultDisableTime},
        {"TelekiFireLightningHands", "attackDelay", "-1", false, [] { return engine::FindObjectOfType<TelekiFireLightningHands>()->attackDelay; },
         TelekiFireLightningHands::kDefaultAttackDelay},
    };
    int scene = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.component) + "." + c.field);
        // Rows get separate scene names, Bad0, Bad1 and so on, so a load cannot pick up the scene
        // of an earlier row.
        const std::string name = "Bad" + std::to_string(scene++);
        const std::string body = c.shot ? R"("shotBody": {"ref": "body"}, )" : "";
        AddScene(name, R"({"objects": [{"name": "Broken", "components": [{"type": "Rigidbody", "id": "body"}, {"type": ")" + std::string(c.component) +
                           R"(", )" + body + R"(")" + c.field + R"(": )" + c.value + "}]}]}");
        // An error left over from an earlier row could otherwise satisfy this row's log check.
        engine::Log::ClearRecent();
        ASSERT_TRUE(engine::SceneManager::LoadSceneNow(name));
        EXPECT_EQ(c.read(), c.fallback);
        // For the first row this looks for "'Broken': scaleStep is -1".
        EXPECT_TRUE(engine::Log::Contains(engine::LogType::Error, std::string("'Broken': ") + c.field + " is " + c.value));
    }
}

} // namespace
} // namespace game::testing
