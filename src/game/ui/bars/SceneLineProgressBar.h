#pragma once

#include <string>

#include "engine/core/Event.h"
#include "engine/core/TypeName.h"
#include "engine/ui/Image.h"
#include "game/ui/bars/LineProgressBar.h"

namespace game {

// A bar of which a scene holds one kind each (T, the bar's own class): driven directly or by
// raising the broadcasts of its kind, which reach every bar of kind T that is enabled at that
// moment. Its end is raised on the static OnProgressFinished of T.
template <typename T>
class SceneLineProgressBar : public LineProgressBar, public SceneProgressBar<T> {
public:
    static inline engine::Event<InitialData<T>> InitializeProgress;
    static inline engine::Event<UpdateData<T>> UpdateProgress;
    static inline engine::Event<OnFinishProgress<T>> OnProgressFinished;

    [[nodiscard]] OnFinishProgress<T> FinishProgress() const override { return finishProgress_; }
    void Initialize(InitialData<T> initData) override
    {
        finishProgress_ = {};
        InitializeRange(initData.MinValue, initData.MaxValue, initData.CurrentValue);
    }
    void UpdateCurrentProgress(UpdateData<T> progressData) override { MoveTo(progressData.CurrentValue); }

protected:
    void OnEnable() override
    {
        InitializeProgress.Add(this, &SceneLineProgressBar::Initialize);
        UpdateProgress.Add(this, &SceneLineProgressBar::UpdateCurrentProgress);
    }
    void OnDisable() override
    {
        InitializeProgress.Remove(this, &SceneLineProgressBar::Initialize);
        UpdateProgress.Remove(this, &SceneLineProgressBar::UpdateCurrentProgress);
    }

    [[nodiscard]] std::string BarName() const override { return engine::ShortTypeName<T>(); }
    void PrepareImage(engine::Image& image) const override { image.SetFillMethod(engine::FillMethod::Horizontal); }
    void ReportFinish() override { OnProgressFinished.Raise(finishProgress_); }

private:
    OnFinishProgress<T> finishProgress_;
};

} // namespace game
