/*
 * Runs the countdown panel as a sequence. ShowTimer checks the ad manager and starts Countdown,
 * which shows the panel, redraws it once a frame through ShowProgress and hides it when the time
 * is up. It only announces: the interstitial controllers read the same delay, time their own wait
 * and ask for the ad themselves.
 */
#include "game/ads/InterstitialShowTimer.h"

#include <cmath>

#include <fmt/format.h>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/data/TypeRegistry.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/ads/ADManager.h"

namespace game {

ENGINE_COMPONENT(InterstitialShowTimer)
{
    type.Field("_showInterDelay", &InterstitialShowTimer::_showInterDelay)
        .Field("_continer", &InterstitialShowTimer::_continer)
        .Field("_progressBar", &InterstitialShowTimer::_progressBar)
        .Field("_timerText", &InterstitialShowTimer::_timerText);
}

void InterstitialShowTimer::Awake()
{
    // An infinite delay would keep Countdown looping for ever, and the controllers also use this
    // value as the length of their wait.
    if (!std::isfinite(_showInterDelay) || _showInterDelay < 0) {
        engine::Log::Warning("InterstitialShowTimer on '{}': _showInterDelay = {} is not a length of time; using 0", gameObject().name(), _showInterDelay);
        _showInterDelay = 0;
    }
    SetShown(false);
}

void InterstitialShowTimer::ShowTimer()
{
    const ADManager* ads = ADManager::Instance();
    if (ads == nullptr || !ads->CanShowInter())
        return;
    StopSequence(countdown_);
    countdown_ = StartSequence(Countdown());
}

engine::Sequence InterstitialShowTimer::Countdown()
{
    SetShown(true);
    // The panel goes in the frame the time is up, so it never reads 0: 3, 2, 1 for three seconds.
    float elapsed = engine::Time::deltaTime();
    while (elapsed < _showInterDelay) {
        ShowProgress(elapsed);
        co_await engine::Wait::NextFrame();
        elapsed += engine::Time::deltaTime();
    }
    SetShown(false);
    // The empty handle is what IsCounting reads as finished.
    countdown_ = {};
}

void InterstitialShowTimer::ShowProgress(float elapsed)
{
    // With a delay of 3 and 1.5 seconds elapsed, the bar is at 0.5 and the text shows 3 - 1 = 2.
    if (engine::Image* bar = _progressBar.Get())
        bar->SetFillAmount(_showInterDelay > 0 ? std::min(elapsed / _showInterDelay, 1.0f) : 1.0f);
    if (engine::Text* text = _timerText.Get())
        text->SetText(fmt::format("{}", std::max(0.0f, _showInterDelay - std::floor(elapsed))));
}

void InterstitialShowTimer::SetShown(bool shown)
{
    if (engine::GameObject* panel = _continer.Get())
        panel->SetActive(shown);
}

} // namespace game
