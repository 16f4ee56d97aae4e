#pragma once

#include <string>

#include "engine/core/Ref.h"
#include "engine/scene/Behaviour.h"
#include "game/ui/bars/IProgressBar.h"

namespace engine {
class Image;
}

namespace game {

// A value between a minimum and a maximum drawn as a filled image: it fills the usual way or the
// opposite one, shows the value or its inversion, moves to a new value smoothly if asked, and
// reports once per Initialize when it reaches its end (full, or empty for a bar that started
// full). The scene bars and the object bars share all of this and differ only in how they are
// driven, how their image fills and whom they tell about the end.
//
// An empty range (minimum equal to maximum) shows an empty bar and never ends; a smoothing
// duration of 0 or less applies a new value at once.
class LineProgressBar : public engine::Behaviour, public IProgressBar {
public:
    // Data
    engine::Ref<engine::Image> progressBarImage;
    game::VisualBehaviour visualBehaviour = game::VisualBehaviour::SameAsActual;
    game::FillDirection fillDirection = game::FillDirection::Original;
    game::SmoothType smoothType = game::SmoothType::None;
    float smoothDuration = 0.5f;

    [[nodiscard]] bool Finished() const override { return finished_; }
    [[nodiscard]] float MinValue() const override { return minValue_; }
    [[nodiscard]] float MaxValue() const override { return maxValue_; }
    [[nodiscard]] float CurrentValue() const override { return currentValue_; }
    [[nodiscard]] game::VisualBehaviour VisualBehaviour() const override { return visualBehaviour; }
    [[nodiscard]] game::FillDirection FillDirection() const override { return fillDirection; }
    [[nodiscard]] game::SmoothType SmoothType() const override { return smoothType; }
    [[nodiscard]] float SmoothDuration() const override { return smoothDuration; }
    [[nodiscard]] bool Decrease() const override { return decrease_; }

    [[nodiscard]] float CurrentProgress() const override;
    // The fraction the image shows: the progress, or what is left of the range when inverted.
    [[nodiscard]] float CurrentVisualProgress() const;
    void InitializeVisual() override;
    void UpdateVisual() override;
    void CheckProgress() override;

protected:
    // The steps of Initialize that every bar shares.
    void InitializeRange(float minValue, float maxValue, float currentValue);
    // The steps of an update that every bar shares, by smoothType.
    void MoveTo(float value);

    // Names the bar in log lines.
    [[nodiscard]] virtual std::string BarName() const = 0;
    virtual void PrepareImage(engine::Image& image) const = 0;
    virtual void ReportFinish() = 0;

private:
    [[nodiscard]] bool IsRangeEmpty() const { return maxValue_ == minValue_; }
    void StopSmoothing();
    engine::Sequence SmoothValue(float target);
    engine::Sequence SmoothVisual();

    float minValue_ = 0.0f;
    float maxValue_ = 1.0f;
    float currentValue_ = 0.0f;
    bool finished_ = false;
    bool decrease_ = false;
    bool emptyRangeLogged_ = false;
    engine::SequenceHandle valueSmoothing_;
    engine::SequenceHandle visualSmoothing_;
};

} // namespace game
