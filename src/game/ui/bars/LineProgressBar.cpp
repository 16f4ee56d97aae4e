/*
 * Keeps a value in a range, turns it into an image's fill and detects when it reaches its end.
 * InitializeRange begins each run: it stops old smoothing, clears the finished flag and settles
 * whether the bar counts down. MoveTo then carries each new value, at once or through one of two
 * physics-step sequences, with CheckProgress looking for the end on the way. Derived bars supply
 * the name, the image preparation and the receiver of the end.
 */
#include "game/ui/bars/LineProgressBar.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/data/TypeRegistry.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Image.h"

namespace game {

ENGINE_COMPONENT(LineProgressBar)
{
    type.Field("progressBarImage", &LineProgressBar::progressBarImage)
        .Field("visualBehaviour", &LineProgressBar::visualBehaviour)
        .Field("fillDirection", &LineProgressBar::fillDirection)
        .Field("smoothType", &LineProgressBar::smoothType)
        .Field("smoothDuration", &LineProgressBar::smoothDuration)
        .Check([](const LineProgressBar& bar, engine::LoadContext& context) {
            // NaN is not below 0, so it takes the second test to catch it; an infinite duration
            // would make each step 0 and the smoothing would never arrive.
            if (bar.smoothDuration < 0.0f || !std::isfinite(bar.smoothDuration))
                context.FailAt("smoothDuration", "must be a number of seconds, 0 or more");
        });
}

namespace {

// One step of a smoothing: towards `target` by `step`, landing exactly on it when it is near.
float StepTowards(float from, float target, float step)
{
    // Stopping within one step avoids overshooting, and returning the target itself lets the
    // callers' exact comparisons end their loops.
    if (std::abs(target - from) <= step)
        return target;
    return from + (target > from ? step : -step);
}

} // namespace

float LineProgressBar::CurrentProgress() const
{
    if (IsRangeEmpty())
        return 0.0f;
    // Not clamped: in a range 0 … 20 the value 5 gives 0.25 and the value 25 gives 1.25.
    return (currentValue_ - minValue_) / (maxValue_ - minValue_);
}

float LineProgressBar::CurrentVisualProgress() const
{
    // An empty range would divide by zero below; it takes the plain progress, 0, even when
    // inverted.
    if (visualBehaviour == game::VisualBehaviour::SameAsActual || IsRangeEmpty())
        return CurrentProgress();
    // In a range 0 … 20 the value 5 shows as 15 / 20 = 0.75.
    return (maxValue_ - currentValue_) / (maxValue_ - minValue_);
}

void LineProgressBar::InitializeRange(float minValue, float maxValue, float currentValue)
{
    // A smoothing left running would keep pulling the new value or picture towards the old target.
    StopSmoothing();
    finished_ = false;
    minValue_ = minValue;
    maxValue_ = maxValue;
    currentValue_ = currentValue;
    if (IsRangeEmpty()) {
        if (!emptyRangeLogged_)
            engine::Log::Warning("{} was initialized with an empty range {} … {}; it shows empty and reports no end", BarName(), minValue, maxValue);
        emptyRangeLogged_ = true;
    } else if (CurrentProgress() >= 1.0f) {
        // A bar that starts full counts down; it never counts up again.
        decrease_ = true;
    }
    InitializeVisual();
    engine::Log::Info("Initialized {} with Values (click for full details)\n MinValue = {}, MaxValue = {}, CurrentValue = {}.\n Is this progress "
                      "decreasing?={}.\n Visual behaviour == {}\n Fill direction == {}",
                      BarName(), minValue_, maxValue_, currentValue_, decrease_, engine::EnumName(visualBehaviour), engine::EnumName(fillDirection));
    UpdateVisual();
}

// ActuallyAndVisually walks the value itself, so the end is reported only when the walk gets
// there. VisuallyOnly sets the value and checks for the end at once, and only the picture lags
// behind. Without smoothing, or on an inactive object, value and picture change together.
void LineProgressBar::MoveTo(float value)
{
    const bool smooth = smoothDuration > 0.0f && gameObject().activeInHierarchy();
    if (smoothType == game::SmoothType::ActuallyAndVisually && smooth) {
        StopSequence(valueSmoothing_);
        valueSmoothing_ = StartSequence(SmoothValue(value));
        return;
    }
    currentValue_ = value;
    CheckProgress();
    if (smoothType == game::SmoothType::VisuallyOnly && smooth) {
        StopSequence(visualSmoothing_);
        visualSmoothing_ = StartSequence(SmoothVisual());
        return;
    }
    UpdateVisual();
}

void LineProgressBar::InitializeVisual()
{
    engine::Image* image = progressBarImage.Get();
    if (image == nullptr)
        return;
    image->SetType(engine::ImageType::Filled);
    PrepareImage(*image);
    image->SetFillOrigin(fillDirection == game::FillDirection::Original ? 0 : 1);
}

void LineProgressBar::UpdateVisual()
{
    if (engine::Image* image = progressBarImage.Get())
        image->SetFillAmount(CurrentVisualProgress());
}

void LineProgressBar::CheckProgress()
{
    if (finished_)
        return;
    if (minValue_ > maxValue_)
        engine::Log::Error("{} has its minimum {} above its maximum {}", BarName(), minValue_, maxValue_);
    if (IsRangeEmpty())
        return;
    // The comparisons take in values beyond the range, so an update that overshoots the end still
    // finishes the bar.
    const bool atEnd = decrease_ ? CurrentProgress() <= 0.0f : CurrentProgress() >= 1.0f;
    if (!atEnd)
        return;
    engine::Log::Info("Finish was triggered in {} with CurrentProgress() == {}", BarName(), decrease_ ? 0 : 1);
    // Set first: a handler of the end may update the bar again.
    finished_ = true;
    ReportFinish();
}

void LineProgressBar::StopSmoothing()
{
    StopSequence(valueSmoothing_);
    StopSequence(visualSmoothing_);
    valueSmoothing_ = {};
    visualSmoothing_ = {};
}

// The step grows with the time since the smoothing began, so the approach speeds up. A later
// update replaces a running smoothing: the bar heads for the newest value.
engine::Sequence LineProgressBar::SmoothValue(float target)
{
    const double start = engine::Time::time();
    while (currentValue_ != target) {
        // The step is in units of the value: with a duration of 0.5 s it is 0.2 at 0.1 s after the
        // start, so 3 heading for 4 becomes 3.2.
        const auto step = static_cast<float>((engine::Time::time() - start) / smoothDuration);
        currentValue_ = StepTowards(currentValue_, target, step);
        CheckProgress();
        UpdateVisual();
        co_await engine::Wait::PhysicsStep();
    }
}

engine::Sequence LineProgressBar::SmoothVisual()
{
    const double start = engine::Time::time();
    // The image holds its fill within 0 … 1, so that is where the smoothing aims.
    const float target = std::clamp(CurrentVisualProgress(), 0.0f, 1.0f);
    // The image is fetched again after each wait, as it may be gone by then.
    for (engine::Image* image = progressBarImage.Get(); image != nullptr && image->fillAmount() != target; image = progressBarImage.Get()) {
        const auto step = static_cast<float>((engine::Time::time() - start) / smoothDuration);
        image->SetFillAmount(StepTowards(image->fillAmount(), target, step));
        co_await engine::Wait::PhysicsStep();
    }
}

} // namespace game
