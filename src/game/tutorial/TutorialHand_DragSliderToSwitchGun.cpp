/*
 * Teaches the gun slider with a looping drag animation, started as a sequence when the hint awakes
 * and may show. Two things run side by side: the sequence moves and colours the hand and
 * highlight, while Update switches the container and the highlight on and off with the touch.
 * Events of the hub end the hint through HideHint, and a win stores it as shown.
 */
#include "game/tutorial/TutorialHand_DragSliderToSwitchGun.h"

#include <algorithm>

#include "engine/core/Time.h"
#include "engine/data/TypeRegistry.h"
#include "engine/input/Input.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/frame/Observer.h"
#include "game/frame/Visibility.h"

namespace game {

ENGINE_COMPONENT(TutorialHand_DragSliderToSwitchGun)
{
    type.Field("buttonHighlight", &TutorialHand_DragSliderToSwitchGun::buttonHighlight)
        .Field("hand", &TutorialHand_DragSliderToSwitchGun::hand)
        .Field("handContainer", &TutorialHand_DragSliderToSwitchGun::handContainer)
        .Field("start", &TutorialHand_DragSliderToSwitchGun::start)
        .Field("end", &TutorialHand_DragSliderToSwitchGun::end)
        .Field("movePeriod", &TutorialHand_DragSliderToSwitchGun::movePeriod)
        .Field("container", &TutorialHand_DragSliderToSwitchGun::container)
        .Check([](const TutorialHand_DragSliderToSwitchGun& hint, engine::LoadContext& context) {
            // DragAnimation divides by half of this period. The negated comparison also rejects
            // NaN, which `movePeriod <= 0` would let through.
            if (!(hint.movePeriod > 0.0f))
                context.FailAt("movePeriod", "must be a positive number of seconds");
        });
}

void TutorialHand_DragSliderToSwitchGun::Awake()
{
    // Hidden first so that the hand does not appear before the launch; Update is what shows the
    // container later.
    SetShown(container, false);
    TutorialHint::Awake();
    // CanShow is true only if the hub was found, which is why Hub() is dereferenced below without
    // a null test.
    if (!CanShow()) {
        Hide();
        return;
    }
    StartSequence(DragAnimation());
    Observer& hub = *Hub();
    hub.OnPointPassed.Add([this](ControlPoint&) { HideHint(); }, this);
    hub.OnPlayerSelectedGun.Add([this](GunType) { HideHint(); }, this);
    hub.OnLoseLevel.Add([this] { HideHint(); }, this);
    hub.OnWinLevel.Add([this] { MarkShown(); }, this);
}

void TutorialHand_DragSliderToSwitchGun::Update()
{
    const Observer* hub = Hub();
    if (hub == nullptr || !hub->IsGameLaunched())
        return;
    const bool shown = !engine::Input::touchDown();
    SetShown(container, shown);
    if (engine::Image* highlight = buttonHighlight.Get())
        highlight->gameObject().SetActive(shown);
}

void TutorialHand_DragSliderToSwitchGun::HideHint()
{
    // DragAnimation moves the highlight under `start`, so hiding the hint's own object need not
    // hide it; it has to be switched off separately.
    if (engine::Image* highlight = buttonHighlight.Get())
        highlight->gameObject().SetActive(false);
    Hide();
}

// One loop: the highlight glows up to green while the hand slides from start to end; the hand
// then rests unseen for the second half. It ends with the hint, which stops its sequences.
engine::Sequence TutorialHand_DragSliderToSwitchGun::DragAnimation()
{
    // Placed once, before the endless loop. If the highlight or `start` is missing, only this step
    // is skipped and the animation still runs.
    if (engine::Image* highlight = buttonHighlight.Get(); highlight != nullptr && start.Get() != nullptr) {
        highlight->transform().SetParent(&start->transform(), false);
        highlight->transform().SetAsFirstSibling();
        if (auto* rect = highlight->GetComponent<engine::RectTransform>())
            rect->SetAnchoredPosition({0.0f, 0.0f});
    }
    const float half = movePeriod * 0.5f;
    for (;;) {
        const double loopStart = engine::Time::time();
        // Progress comes from the clock, not from counted frames. With movePeriod 1.5 half is
        // 0.75, so 0.3 s after loopStart t is 0.4; from 0.75 s on it is clamped to 1 and the loop
        // ends. The times are subtracted as doubles before narrowing, which keeps small steps
        // exact late in a long run.
        for (float t = 0.0f; t < 1.0f; t = std::min(1.0f, static_cast<float>((engine::Time::time() - loopStart) / half))) {
            // References are read again on each pass, since the objects may be destroyed while the
            // sequence waits for the next frame.
            if (engine::Image* highlight = buttonHighlight.Get())
                highlight->SetColor({0.0f, 1.0f, 0.0f, t}); // from transparent to green
            if (engine::Image* picture = hand.Get()) {
                picture->SetColor(engine::Color::white);
                if (start.Get() != nullptr && end.Get() != nullptr)
                    picture->transform().SetPosition(glm::mix(start->transform().position(), end->transform().position(), t));
            }
            co_await engine::Wait::NextFrame();
        }
        // Only the alpha goes to 0; the object stays active, and the white set in the next loop
        // brings the hand back.
        if (engine::Image* picture = hand.Get())
            picture->SetColor({1.0f, 1.0f, 1.0f, 0.0f});
        co_await engine::Wait::Seconds(half);
    }
}

} // namespace game
