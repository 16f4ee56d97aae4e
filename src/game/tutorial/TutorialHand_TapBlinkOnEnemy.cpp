/*
 * Points a pulsing hand at an enemy of the first started point until that enemy takes damage.
 * Awake registers the hub handlers and hides the hint; ShowTutor then shows it, picks the enemy
 * and listens to its health. LateUpdate keeps the hand above followEnemy, and EnemyHit clears that
 * reference, hides the hint and reports the tap attacks counted while it was shown.
 */
#include "game/tutorial/TutorialHand_TapBlinkOnEnemy.h"

#include <cmath>

#include <glm/gtc/constants.hpp>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/data/TypeRegistry.h"
#include "engine/render/Camera.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/RectTransform.h"
#include "game/enemies/Enemy.h"
#include "game/enemies/EnemyHealth.h"
#include "game/frame/Observer.h"
#include "game/player/ControlPoint.h"
#include "game/tutorial/TutorialsActivityStatus.h"

namespace game {

ENGINE_COMPONENT(TutorialHand_TapBlinkOnEnemy)
{
    type.Field("heightOffset", &TutorialHand_TapBlinkOnEnemy::heightOffset)
        .Field("handCenter", &TutorialHand_TapBlinkOnEnemy::handCenter)
        .Field("camera", &TutorialHand_TapBlinkOnEnemy::camera);
}

void TutorialHand_TapBlinkOnEnemy::Awake()
{
    TutorialHint::Awake();
    if (CanShow()) {
        // A camera set in the data takes precedence; the main camera only fills an empty
        // reference.
        if (camera.Get() == nullptr)
            camera = engine::Camera::main();
        Observer& hub = *Hub();
        pointStarted_ = hub.OnPointStarted.Add([this](ControlPoint& point) { ShowTutor(point); }, this);
        hub.OnPointPassed.Add([this](ControlPoint&) { Hide(); }, this);
        hub.OnLoseLevel.Add([this] { Hide(); }, this);
        hub.OnWinLevel.Add([this] { MarkShown(); }, this);
        hub.OnTapAttack.Add(
            [this] {
                // Taps count only while the hint is visible and its result is unsent. The total
                // matters to SendResult merely as zero or more than zero.
                if (IsShown() && !eventSend)
                    ++tapAttacksCount;
            },
            this);
    }
    Hide();
}

void TutorialHand_TapBlinkOnEnemy::ShowTutor(ControlPoint& point)
{
    // The hint belongs to the first point only.
    if (Observer* hub = Hub())
        hub->OnPointStarted.Remove(pointStarted_);
    Show();
    TutorialsActivityStatus::SetCurrentDisplayTutorial(Name());
    Enemy* enemy = point.GetComponentInChildren<Enemy>();
    // A point without an enemy and an enemy without a health end in the same branch below, so
    // followEnemy stays empty and LateUpdate leaves the hand alone.
    EnemyHealth* health = enemy != nullptr ? enemy->EnemyHealth() : nullptr;
    if (health == nullptr) {
        engine::Log::Error("Tap hint '{}': the first point '{}' has no enemy with a health to point at", Name(), point.gameObject().name());
        Hide();
        return;
    }
    followEnemy = enemy;
    health->OnDamaged.Add([this] { EnemyHit(); }, this);
}

void TutorialHand_TapBlinkOnEnemy::LateUpdate()
{
    const Enemy* enemy = followEnemy.Get();
    engine::RectTransform* hand = handCenter.Get();
    const engine::Camera* view = camera.Get();
    if (enemy == nullptr || hand == nullptr || view == nullptr)
        return;
    // The offset is added before the projection, so heightOffset is a distance in the world, not
    // in pixels.
    hand->SetPosition(view->WorldToScreenPoint(enemy->Position() + glm::vec3(0.0f, heightOffset, 0.0f)));
    // The hand taps the air above the enemy: it swells and shrinks in time.
    const float beat = 0.5f + 0.5f * std::sin(glm::two_pi<float>() * static_cast<float>(engine::Time::time()) / kTapPeriod);
    // beat runs from 0 to 1, so the scale runs from 1.0 to 1.15. At time 0 it is 1.075, and a
    // quarter period later, at 0.15 s, it reaches 1.15.
    hand->transform().SetLocalScale(glm::vec3(1.0f + kTapSwell * beat));
}

void TutorialHand_TapBlinkOnEnemy::EnemyHit()
{
    // The damage handler stays registered after the first hit; the emptied reference makes further
    // hits on the same enemy do nothing.
    if (followEnemy.Get() == nullptr)
        return;
    followEnemy = nullptr;
    Hide();
    SendResult(kPassedEvent, tapAttacksCount);
}

} // namespace game
