/*
 * Teaches the hold attack with a hand that circles until the finger has stayed down long enough.
 * Awake registers the hub handlers and hides the hint; a started point with a group then shows it
 * through TryShowTutor. Update moves the hand and times the touch, and a completed hold hides the
 * hint and reports the hold attacks counted so far.
 */
#include "game/tutorial/TutorialHand_HoldLoopOnEnemies.h"

#include <cmath>

#include <glm/gtc/constants.hpp>

#include "engine/core/Time.h"
#include "engine/data/TypeRegistry.h"
#include "engine/input/Input.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "game/frame/Observer.h"
#include "game/player/ControlPoint.h"
#include "game/tutorial/TutorialsActivityStatus.h"

namespace game {

ENGINE_COMPONENT(TutorialHand_HoldLoopOnEnemies)
{
    type.Field("hand", &TutorialHand_HoldLoopOnEnemies::hand)
        .Field("loopRadius", &TutorialHand_HoldLoopOnEnemies::loopRadius)
        .Field("loopPeriod", &TutorialHand_HoldLoopOnEnemies::loopPeriod)
        .Check([](const TutorialHand_HoldLoopOnEnemies& hint, engine::LoadContext& context) {
            // Update divides by the period, so zero must not pass; the negated test stops NaN as
            // well.
            if (!(hint.loopPeriod > 0.0f))
                context.FailAt("loopPeriod", "must be a positive number of seconds");
        });
}

void TutorialHand_HoldLoopOnEnemies::Awake()
{
    TutorialHint::Awake();
    if (CanShow()) {
        Observer& hub = *Hub();
        pointStarted_ = hub.OnPointStarted.Add([this](ControlPoint& point) { TryShowTutor(point); }, this);
        hub.OnPointPassed.Add([this](ControlPoint&) { Hide(); }, this);
        hub.OnLoseLevel.Add([this] { Hide(); }, this);
        hub.OnWinLevel.Add(
            [this] {
                Hide();
                MarkShown();
            },
            this);
        // The count decides in SendResult whether the event goes out: a finger held without one
        // hold attack sends nothing.
        hub.OnHoldAttack.Add(
            [this] {
                if (IsShown() && !eventSend)
                    ++holdAttacksCount;
            },
            this);
    }
    Hide();
}

void TutorialHand_HoldLoopOnEnemies::TryShowTutor(ControlPoint& point)
{
    // A hold is taught on a group: the hint waits for the first point with two enemies or more.
    if (point.AllEnemies().size() <= 1)
        return;
    // Removed only once a group is found: smaller points leave the handler waiting, and later
    // groups do not open the hint again.
    if (Observer* hub = Hub())
        hub->OnPointStarted.Remove(pointStarted_);
    Show();
    TutorialsActivityStatus::SetCurrentDisplayTutorial(Name());
}

void TutorialHand_HoldLoopOnEnemies::Update()
{
    loopTime_ += engine::Time::deltaTime();
    if (engine::RectTransform* loop = hand.Get()) {
        // A figure of eight, as a finger sweeping over a group would draw it.
        const float angle = glm::two_pi<float>() * loopTime_ / loopPeriod;
        // The vertical sine runs twice per horizontal cycle, which crosses the path in the middle.
        // With radius 160 an eighth of the period gives about (113, 80).
        loop->SetAnchoredPosition({loopRadius * std::sin(angle), 0.5f * loopRadius * std::sin(2.0f * angle)});
    }
    if (!engine::Input::touchDown()) {
        // One frame without a touch restarts the count, so two touches of 0.6 s do not add up to a
        // hold.
        holdTimer = 0.0f;
        return;
    }
    holdTimer += engine::Time::deltaTime();
    if (holdTimer > kHoldSeconds) {
        Hide();
        SendResult(kPassedEvent, holdAttacksCount);
    }
}

} // namespace game
