/*
 * Runs the robot fight from the player's arrival to the defeat. The greeting mounts turrets on
 * drawn places and, after a delay, starts them all charging; every turret reports its explosion to
 * LaserLost, which stops the volley, schedules the next one and counts the loss. When the losses
 * reach the number of mounted turrets, Break swaps the robot for a pooled broken copy and leaves
 * the defeat to a deferred call. The frame update only turns firing beams into player damage.
 * broken_ is set once and shuts off attacks and damage from then on.
 */
#include "game/bosses/BossRobot.h"

#include <algorithm>

#include "engine/animation/Animator.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/data/TypeRegistry.h"
#include "engine/scene/GameObject.h"
#include "engine/tween/Tweens.h"
#include "game/bosses/LightningHolder.h"
#include "game/bosses/RoboLaser.h"
#include "game/bosses/RoboLaserHealth.h"
#include "game/bosses/RobotLimbs.h"
#include "game/enemies/DelayedCalls.h"
#include "game/enemies/LookAtTarget.h"
#include "game/frame/ObjectPooler.h"
#include "game/player/IPlayerTarget.h"
#include "game/progression/PlayerProgress.h"

namespace game {

ENGINE_COMPONENT(BossRobot)
{
    type.Base<Enemy>()
        .Field("activateAllLasers", &BossRobot::activateAllLasers)
        .Field("damagePeriod", &BossRobot::damagePeriod)
        .Field("animator", &BossRobot::animator)
        .Field("lookAtTarget", &BossRobot::lookAtTarget)
        .Field("robotLimbs", &BossRobot::robotLimbs)
        .Field("laserPlaces", &BossRobot::laserPlaces)
        .Field("allLasers", &BossRobot::allLasers)
        .Field("laserCountProgression", &BossRobot::laserCountProgression);
}

namespace {
constexpr const char* kBreakablePool = "Robot_Breakable";
constexpr const char* kHitReaction = "HitReaction";
constexpr glm::vec3 kDown{0.0f, -1.0f, 0.0f};
} // namespace

// Set-up -----------------------------------------------------------------------------------------

void BossRobot::Start()
{
    Enemy::Start();
    if (engine::Animator* model = animator.Get()) {
        // The model waits 80 units below the robot with its animator off; GreetNStartAttack turns
        // the animator on and lifts the model to 44 below.
        model->SetEnabled(false);
        model->transform().SetLocalPosition(kDown * kHiddenDepth);
    } else {
        engine::Log::Error("BossRobot '{}' has no animator: its model neither hides nor rises", gameObject().name());
    }
    if (LookAtTarget* look = lookAtTarget.Get()) {
        if (IPlayerTarget* player = Player())
            look->SetIKTarget(&player->View());
        look->CanLookAt(true);
    }
    // Turrets stay hidden until ActivateLaser shows the ones this level uses.
    for (const auto& entry : allLasers)
        if (RoboLaser* laser = entry.Get())
            laser->gameObject().SetActive(false);
}

void BossRobot::OnDestroy()
{
    // Undoes the subscriptions ActivateLaser made; a turret or health component that is already
    // gone is skipped.
    for (const auto& entry : activeLasers_)
        if (RoboLaser* laser = entry.Get())
            if (RoboLaserHealth* health = laser->Health())
                health->OnExploded.Remove(this, &BossRobot::LaserLost);
}

// Greeting ---------------------------------------------------------------------------------------

void BossRobot::GreetNStartAttack()
{
    // A second report of the player's arrival would mount the turrets again mid-fight.
    if (greeted_)
        return;
    greeted_ = true;
    SetUpLasers();
    // SetUpLasers breaks the robot when it could mount nothing, and then there is no rise and no
    // first volley.
    if (broken_)
        return;
    if (engine::Animator* model = animator.Get()) {
        model->SetEnabled(true);
        engine::Tweens::LocalMove(model->transform(), kDown * kRisenDepth, kRiseSeconds);
    }
    StartSequence(AttackAfter(kAttackDelay));
}

int BossRobot::LaserCount(int shownLevel) const
{
    int count = activateAllLasers ? kAllLasers : 1;
    if (!activateAllLasers)
        if (const BossLaserCountProgression* steps = laserCountProgression.Get())
            count = steps->LaserCountAt(shownLevel);
    // A turret needs a place, so the shorter list sets the limit: 4 asked for with 3 places and 4
    // turrets gives 3. The inner max keeps the clamp range valid when a list is empty; that case
    // returns 0 below.
    const int available = static_cast<int>(std::min(laserPlaces.size(), allLasers.size()));
    const int clamped = std::clamp(count, 1, std::max(available, 1));
    if (clamped != count)
        engine::Log::Warning("BossRobot '{}': {} turrets asked for at level {}, with {} mounting points and {} turrets; using {}", gameObject().name(),
                             count, shownLevel, laserPlaces.size(), allLasers.size(), clamped);
    return available == 0 ? 0 : clamped;
}

void BossRobot::SetUpLasers()
{
    // Places are drawn from a copy, so laserPlaces keeps its authored list.
    freePlaces_ = laserPlaces;
    const int shownLevel = PlayerProgress::CurrentUILevel();
    const int count = LaserCount(shownLevel);
    if (count == 0) {
        engine::Log::Error("BossRobot '{}' has no turret or no mounting point; it breaks at once so the level can be won", gameObject().name());
        Break();
        return;
    }
    // At level 1 the layout is fixed: the first turret goes on the first place, with no draw.
    if (!activateAllLasers && shownLevel == 1) {
        if (RoboLaser* first = allLasers.front().Get(); first != nullptr && freePlaces_.front())
            ActivateLaser(*first, *freePlaces_.front());
        return;
    }
    for (int i = 0; i < count; ++i) {
        // The drawn place is erased even if its turret turns out to be missing, so no entry is
        // drawn twice. LaserCount never exceeds the number of places, so each draw finds at least
        // one left.
        const auto pick = static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(freePlaces_.size())));
        engine::GameObject* place = freePlaces_[pick].Get();
        freePlaces_.erase(freePlaces_.begin() + static_cast<std::ptrdiff_t>(pick));
        RoboLaser* laser = allLasers[static_cast<std::size_t>(i)].Get();
        if (laser == nullptr || place == nullptr) {
            engine::Log::Error("BossRobot '{}': turret {} or its mounting point is missing; it is left out", gameObject().name(), i);
            continue;
        }
        ActivateLaser(*laser, *place);
    }
    // If every pair was left out, no explosion could ever end the fight, so it ends here.
    if (activeLasers_.empty())
        Break();
}

void BossRobot::ActivateLaser(RoboLaser& laser, engine::GameObject& place)
{
    laser.gameObject().SetActive(true);
    if (IPlayerTarget* player = Player())
        laser.SetTarget(&player->View());
    if (RoboLaserHealth* health = laser.Health())
        health->OnExploded.Add(this, &BossRobot::LaserLost);
    engine::Transform& turret = laser.transform();
    // The turret becomes a sibling of the place, so copying the place's local position and
    // rotation puts it exactly there.
    turret.SetParent(place.transform().parent(), false);
    turret.SetLocalPositionAndRotation(place.transform().localPosition(), place.transform().localRotation());
    activeLasers_.emplace_back(&laser);
}

// The fight --------------------------------------------------------------------------------------

engine::Sequence BossRobot::AttackAfter(float seconds)
{
    co_await engine::Wait::Seconds(seconds);
    StartAttack();
}

void BossRobot::StartAttack()
{
    // A delayed call may arrive after the robot has broken or lost its last turret, so the state
    // is checked again here and not only when the wait begins.
    if (broken_ || activeLasers_.empty() || defeatedLasersCount_ >= static_cast<int>(activeLasers_.size()))
        return;
    // Destroyed turrets stay in activeLasers_, because its size is the total the losses are
    // compared with; they have to be skipped here.
    for (const auto& entry : activeLasers_)
        if (RoboLaser* laser = entry.Get(); laser != nullptr && laser->Health() != nullptr && !laser->Health()->AlreadyExploded())
            laser->StartAttack();
}

void BossRobot::StopAttack()
{
    for (const auto& entry : activeLasers_)
        if (RoboLaser* laser = entry.Get())
            laser->StopAttack();
}

void BossRobot::LaserLost()
{
    // One loss silences all turrets, and the survivors charge again from zero: with a
    // fullChargeTime of 2 the beams return about 3 seconds later, 1 for the restart delay and 2
    // for the charge.
    StopAttack();
    if (engine::Animator* model = animator.Get())
        model->SetTrigger(kHitReaction);
    StartSequence(AttackAfter(kRestartDelay));
    ++defeatedLasersCount_;
    // With three turrets mounted, the first two losses only restart the volley and the third
    // breaks the robot.
    if (defeatedLasersCount_ >= static_cast<int>(activeLasers_.size()))
        Break();
}

void BossRobot::CustomUpdate()
{
    if (!broken_ && !activeLasers_.empty())
        DealBeamDamage();
}

void BossRobot::DealBeamDamage()
{
    // One beam or four, the player loses the same one point per period.
    const bool firing = std::any_of(activeLasers_.begin(), activeLasers_.end(), [](const engine::Ref<RoboLaser>& entry) {
        const RoboLaser* laser = entry.Get();
        return laser != nullptr && laser->gameObject().activeInHierarchy() && laser->IsShooting();
    });
    // The timer is kept, not cleared, while no beam is on, so beam time from separate volleys adds
    // up towards the next point.
    if (!firing)
        return;
    damageTimer_ += engine::Time::deltaTime();
    // Damage falls on the first frame past the period, and the excess is dropped: with a period of
    // 1 and frames of 0.3 seconds, the hit comes at 1.2 and counting restarts at 0.
    if (damageTimer_ <= damagePeriod)
        return;
    damageTimer_ = 0.0f;
    if (IPlayerTarget* player = Player())
        player->TakeDamage();
}

// The break --------------------------------------------------------------------------------------

void BossRobot::Break()
{
    if (broken_)
        return;
    // Set before anything else, so a repeated call returns above and the defeat is scheduled once.
    broken_ = true;
    StopAttack();
    ObjectPooler* pooler = ObjectPooler::Instance();
    // A missing copy costs only the visuals; the defeat below is scheduled either way.
    engine::GameObject* copy = pooler != nullptr ? pooler->SpawnObject(kBreakablePool, transform().position()) : nullptr;
    if (copy == nullptr) {
        engine::Log::Error("BossRobot '{}': the pool \"{}\" gave no broken robot; the robot just vanishes", gameObject().name(), kBreakablePool);
    } else {
        if (LightningHolder* sparks = copy->GetComponentInChildren<LightningHolder>(true))
            sparks->LightUp();
        RobotLimbs* pieces = copy->GetComponentInChildren<RobotLimbs>(true);
        if (RobotLimbs* own = robotLimbs.Get(); own != nullptr && pieces != nullptr)
            RobotLimbsSwitcher::SwitchToPieces(*own, *pieces);
    }
    // The defeat is raised by the deferred-call service: the robot's own sequences stop as it
    // hides.
    CallLater(kDefeatDelay, *this, [this] { OnDefeated().Raise(); });
    gameObject().SetActive(false);
}

} // namespace game
