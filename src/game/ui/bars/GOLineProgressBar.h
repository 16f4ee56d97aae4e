#pragma once

#include <string>

#include "engine/core/Event.h"
#include "engine/ui/Image.h"
#include "game/ui/bars/LineProgressBar.h"

namespace game {

// A bar that belongs to one object (a window's progress, a building's status), driven directly.
class ObjectProgressBar {
public:
    virtual ~ObjectProgressBar() = default;

    [[nodiscard]] virtual engine::Event<>& OnProgressFinished() = 0;
    virtual void Initialize(float minValue, float maxValue, float currentValue) = 0;
    virtual void UpdateCurrentProgress(float currentValue) = 0;
};

// A line bar on one object; it reports its end on its own event and fills its image with the
// method set per object.
class GOLineProgressBar : public LineProgressBar, public ObjectProgressBar {
public:
    // Data
    engine::FillMethod fillMethod = engine::FillMethod::Horizontal;

    [[nodiscard]] engine::Event<>& OnProgressFinished() override { return onProgressFinished_; }
    void Initialize(float minValue, float maxValue, float currentValue) override { InitializeRange(minValue, maxValue, currentValue); }
    void UpdateCurrentProgress(float currentValue) override { MoveTo(currentValue); }

protected:
    [[nodiscard]] std::string BarName() const override;
    void PrepareImage(engine::Image& image) const override { image.SetFillMethod(fillMethod); }
    void ReportFinish() override { onProgressFinished_.Raise(); }

private:
    engine::Event<> onProgressFinished_;
};

} // namespace game
