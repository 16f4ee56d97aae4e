/*
 * Moves the player along its control points and, per frame, turns the camera and reads attack
 * touches. The hub's start event begins the first move, and each passed point advances the index
 * and begins the next. currentControlPointIndex_ is thus the point the player is heading for or
 * standing at, and equals the number of points once the route is over. The same index chooses
 * whose enemies the camera looks for. CustomUpdate checks the hub, the launch and the current gun
 * first, and the methods below it rely on that.
 */
#include "game/player/Player.h"

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/data/TypeRegistry.h"
#include "engine/input/Input.h"
#include "engine/math/Math.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "engine/scene/GameObject.h"
#include "engine/tween/Tweens.h"
#include "game/frame/Observer.h"
#include "game/player/AttackModes.h"
#include "game/player/ControlPoint.h"
#include "game/player/Gun.h"
#include "game/player/GunsHolder.h"
#include "game/player/InputManager.h"
#include "game/player/IRouteEnemy.h"
#include "game/player/PlayerHealth.h"

namespace game {

ENGINE_COMPONENT(Player)
{
    type.Field("gunsHolder", &Player::gunsHolder)
        .Field("movementSpeed", &Player::movementSpeed)
        .Field("rotateCamera", &Player::rotateCamera)
        .Field("cameraFollowEnemy", &Player::cameraFollowEnemy)
        .Field("camera", &Player::camera)
        .Field("zeroCamLocalRotation", &Player::zeroCamLocalRotation)
        .Field("controlPoints", &Player::controlPoints)
        .Field("attackDelay", &Player::attackDelay)
        .Field("lookAtEnemyPeriod", &Player::lookAtEnemyPeriod);
}

void Player::Awake()
{
    // Written as a negation so that NaN is reported too. MoveToNextControlPoint uses a move time
    // of 0 in the same cases.
    if (!(movementSpeed > 0.0f))
        engine::Log::Error("Player '{}': movementSpeed must be above 0, not {}; the player moves between points at once",
                           gameObject().name(), movementSpeed);
    for (std::size_t i = 0; i < controlPoints.size(); ++i)
        if (!controlPoints[i])
            engine::Log::Error("Player '{}': control point {} is missing; the route ends before it", gameObject().name(), i);
    health_ = GetComponentInChildren<PlayerHealth>();
    hub_ = Observer::Instance();
    if (Observer* hub = hub_.Get()) {
        hub->OnStartGame.Add(this, &Player::StartRoute);
        hub->OnPointPassed.Add(this, &Player::PointPassed);
        hub->OnLoseLevel.Add(this, &Player::StopOnLoss);
    }
}

void Player::OnDestroy()
{
    if (Observer* hub = hub_.Get()) {
        hub->OnStartGame.Remove(this, &Player::StartRoute);
        hub->OnPointPassed.Remove(this, &Player::PointPassed);
        hub->OnLoseLevel.Remove(this, &Player::StopOnLoss);
    }
}

// As the enemies' target ------------------------------------------------------------------------

engine::Transform& Player::View() const
{
    const engine::Camera* view = camera.Get();
    return view != nullptr ? view->transform() : transform();
}

void Player::TakeDamage()
{
    if (PlayerHealth* health = health_.Get())
        health->TakeDamage();
}

// Route ------------------------------------------------------------------------------------------

bool Player::IsRouteFinished() const { return currentControlPointIndex_ >= static_cast<int>(controlPoints.size()); }

// The index is signed because MoveToNextControlPoint also asks for the point before the current
// one, which is -1 at the start of the route.
ControlPoint* Player::PointAt(int index) const
{
    if (index < 0 || index >= static_cast<int>(controlPoints.size()))
        return nullptr;
    return controlPoints[static_cast<std::size_t>(index)].Get();
}

void Player::StartRoute()
{
    if (!IsRouteFinished())
        MoveToNextControlPoint();
}

// Callers check first that the route is not finished. For a point 10 units away at speed 5,
// moveTime is 2 s: a walk takes 2 s and a jump 2.5 s, while the turn to the point's rotation waits
// 1 s and then lasts 1 s.
void Player::MoveToNextControlPoint()
{
    const ControlPoint* point = PointAt(currentControlPointIndex_);
    const engine::GameObject* place = point != nullptr ? point->PlayerPosition() : nullptr;
    // A missing point and a point without a position both end here, with the index unchanged.
    if (place == nullptr) {
        engine::Log::Error("Player '{}': control point {} has no playerPosition; the player stays", gameObject().name(),
                           currentControlPointIndex_);
        return;
    }
    // The old enemy belongs to the point being left. A zero timer lets the next search run at once
    // instead of waiting out the period.
    nearestEnemy_ = nullptr;
    findNearestEnemyTimer_ = 0.0;
    if (engine::Camera* view = camera.Get())
        engine::Tweens::LocalRotate(view->transform(), engine::Euler(zeroCamLocalRotation), kCameraResetSeconds);

    const glm::vec3 target = place->transform().position();
    const float distance = glm::length(target - transform().position());
    const float moveTime = movementSpeed > 0.0f ? distance / movementSpeed : 0.0f;
    // Kills the tweens on this transform, so it has to run before the new move and turn are
    // started.
    StopTravelling();
    // The way of moving is stored on the point being left, so the first leg, which has no previous
    // point, is a walk.
    const ControlPoint* previous = PointAt(currentControlPointIndex_ - 1);
    if (previous != nullptr && previous->moveTypeToNextPoint == MoveTypeToNextPoint::Jump)
        engine::Tweens::Jump(transform(), target, kJumpHeight, 1, kJumpTimeFactor * moveTime);
    else
        WalkTo(target, moveTime);
    engine::Tweens::Rotate(transform(), place->transform().rotation(), moveTime * 0.5f).SetDelay(moveTime * 0.5f);
}

void Player::StopTravelling()
{
    // A move still running (a point passed on entry, just before arrival) gives way to the next.
    engine::Tweens::Kill(transform());
    // Without this, the timer of an interrupted walk could clear isMoving_ in the middle of the
    // next one.
    StopSequence(stopMoving_);
    isMoving_ = false;
}

void Player::WalkTo(glm::vec3 target, float moveTime)
{
    engine::Tweens::Move(transform(), target, moveTime);
    isMoving_ = true;
    // A 2 s walk clears isMoving_ after 1.9 s. The handle is kept so that StopTravelling can
    // cancel the wait.
    stopMoving_ = StartSequence(StopMovingAfter(moveTime - kStopMovingEarly));
}

engine::Sequence Player::StopMovingAfter(float seconds)
{
    co_await engine::Wait::Seconds(seconds);
    isMoving_ = false;
}

void Player::PointPassed(ControlPoint& point)
{
    // Only the current point advances the route; an event from another point, or a repeated one
    // from a point already behind, would otherwise skip a leg.
    if (IsRouteFinished() || PointAt(currentControlPointIndex_) != &point)
        return;
    ++currentControlPointIndex_;
    if (!IsRouteFinished())
        MoveToNextControlPoint();
}

void Player::StopOnLoss()
{
    StopTravelling();
    engine::Tweens::Kill(gameObject());
}

// Per frame --------------------------------------------------------------------------------------

void Player::CustomUpdate()
{
    const Observer* hub = hub_.Get();
    const GunsHolder* holder = gunsHolder.Get();
    if (hub == nullptr || !hub->IsGameLaunched() || holder == nullptr || holder->CurrentGun() == nullptr)
        return;
    TurnCamera();
    ReadAttackInput();
}

// Camera -----------------------------------------------------------------------------------------

void Player::TurnCamera()
{
    if (!rotateCamera || !camera)
        return;
    if (!cameraFollowEnemy) {
        if (const engine::GameObject* aim = gunsHolder->CurrentGun()->Target())
            TurnCameraTowards(aim->transform().position());
        return;
    }
    FindNearestEnemy();
    const IRouteEnemy* enemy = nearestEnemy_.Get();
    if (enemy == nullptr) {
        ReturnCameraToNeutral();
        return;
    }
    TurnCameraTowards(enemy->Position() + glm::vec3(0.0f, enemy->LookAtAdditiveHeight(), 0.0f));
    // Tested after the turn, so a defeated or collected enemy is dropped for the next frame, and
    // the zero timer lets its replacement be searched for right then.
    if (!enemy->IsAlive() || enemy->IsCollected()) {
        nearestEnemy_ = nullptr;
        findNearestEnemyTimer_ = 0.0;
    }
}

void Player::TurnCameraTowards(glm::vec3 point)
{
    engine::Transform& view = camera->transform();
    const glm::vec3 towards = point - view.position();
    // A zero vector gives no direction to look in.
    if (glm::length(towards) <= 0.0f)
        return;
    // The frame time serves as the share of the remaining angle: at 0.02 s a frame the camera
    // covers 2% of what is left, so it slows as it nears the goal. The clamp keeps a frame longer
    // than 1 s from turning past it.
    const float fraction = engine::Clamp01(engine::Time::deltaTime());
    view.SetRotation(engine::Slerp(view.rotation(), engine::LookRotation(towards), fraction));
}

void Player::ReturnCameraToNeutral()
{
    engine::Transform& view = camera->transform();
    const float fraction = engine::Clamp01(engine::Time::deltaTime());
    view.SetLocalRotation(engine::Slerp(view.localRotation(), engine::Euler(zeroCamLocalRotation), fraction));
}

// Searches the current point's enemies at most once per lookAtEnemyPeriod, unless the timer was
// set back to 0. Distance is measured from the player, not the camera.
void Player::FindNearestEnemy()
{
    if (engine::Time::time() < findNearestEnemyTimer_ || IsRouteFinished())
        return;
    findNearestEnemyTimer_ = engine::Time::time() + lookAtEnemyPeriod;
    const ControlPoint* point = PointAt(currentControlPointIndex_);
    if (point == nullptr)
        return;
    const glm::vec3 from = transform().position();
    IRouteEnemy* nearest = nullptr;
    float nearestDistance = 0.0f;
    for (const auto& entry : point->AllEnemies()) {
        IRouteEnemy* enemy = entry.Get();
        if (enemy == nullptr || !enemy->IsAlive() || enemy->IsCollected())
            continue;
        const float distance = glm::length(enemy->Position() - from);
        // The strict comparison keeps the earlier entry when two enemies are equally far.
        if (nearest == nullptr || distance < nearestDistance) {
            nearest = enemy;
            nearestDistance = distance;
        }
    }
    // When no enemy qualifies, the previous choice stays; TurnCamera is what drops it.
    if (nearest != nullptr)
        nearestEnemy_ = nearest;
}

// Attack input -----------------------------------------------------------------------------------

float Player::TouchHeightShare() const
{
    if (const engine::Camera* view = camera.Get())
        return engine::Input::touchViewportPosition(*view).y;
    return engine::Input::touchPosition().y / static_cast<float>(engine::Screen::height());
}

void Player::ReadAttackInput()
{
    GunsHolder& holder = *gunsHolder.Get();
    // Comes before the UI check, so the end of a touch resets the hold time and the guns wherever
    // the touch began.
    if (engine::Input::touchEnded()) {
        attackDelayTimer_ = 0.0f;
        holder.ResetGuns();
    }
    if (InputManager::TouchBelongsToUI())
        return;
    // The tap attack is requested on the first frame of the touch, and attackDelay is handed on to
    // the holder, the same value that the hold below must reach.
    if (engine::Input::touchBegan() && TouchHeightShare() >= kSliderHeightShare) {
        if (!AttackModes::IsTapAttackAvailable())
            return;
        holder.TryShot(attackDelay);
    }
    if (!engine::Input::touchDown())
        return;
    if (TouchHeightShare() < kSliderHeightShare || !AttackModes::IsHoldAttackAvailable())
        return;
    // Time counts only while the touch is above the slider strip and holding is allowed. With
    // attackDelay 0.1 and frames of 0.03 s, Fire first runs on the fourth counted frame, at 0.12
    // s, and then on each further one until the touch ends.
    attackDelayTimer_ += engine::Time::deltaTime();
    if (attackDelayTimer_ >= attackDelay)
        holder.Fire();
}

} // namespace game
