#pragma once

#include "game/ui/bars/ProgressBarData.h"

namespace game {

// What every line progress bar answers, whichever way it is driven.
class IProgressBar {
public:
    virtual ~IProgressBar() = default;

    // The end has been reported since the last Initialize.
    [[nodiscard]] virtual bool Finished() const = 0;
    [[nodiscard]] virtual float MinValue() const = 0;
    [[nodiscard]] virtual float MaxValue() const = 0;
    [[nodiscard]] virtual float CurrentValue() const = 0;
    [[nodiscard]] virtual game::VisualBehaviour VisualBehaviour() const = 0;
    [[nodiscard]] virtual game::FillDirection FillDirection() const = 0;
    [[nodiscard]] virtual game::SmoothType SmoothType() const = 0;
    [[nodiscard]] virtual float SmoothDuration() const = 0;
    // The bar counts down and ends when empty.
    [[nodiscard]] virtual bool Decrease() const = 0;

    // Where the value stands in the range, 0 at the minimum and 1 at the maximum; 0 for an
    // empty range.
    [[nodiscard]] virtual float CurrentProgress() const = 0;
    virtual void InitializeVisual() = 0;
    virtual void UpdateVisual() = 0;
    virtual void CheckProgress() = 0;
};

// A bar of one kind in a scene, driven directly or by the broadcasts of its kind.
template <typename T>
class SceneProgressBar {
public:
    virtual ~SceneProgressBar() = default;

    [[nodiscard]] virtual OnFinishProgress<T> FinishProgress() const = 0;
    virtual void Initialize(InitialData<T> initData) = 0;
    virtual void UpdateCurrentProgress(UpdateData<T> progressData) = 0;
};

} // namespace game
