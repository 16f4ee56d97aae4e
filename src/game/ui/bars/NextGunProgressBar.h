#pragma once

#include "engine/core/Ref.h"
#include "game/ui/bars/GOLineProgressBar.h"

namespace engine {
class Image;
class Text;
} // namespace engine

namespace game {

// The progress towards the next gun of the shop, as the gun progress window shows it after a
// win: a bar of won levels out of the levels the gun needs, and the same as a percentage.
class NextGunProgressBar : public GOLineProgressBar {
public:
    static constexpr float kUpdateDelay = 0.5f;
    static constexpr float kTextCountSeconds = 1.0f;

    // Data
    engine::Ref<engine::Text> progressText;
    engine::Ref<engine::Image> nextGunIcon;
    engine::Ref<engine::Image> nextGunIconBG;

    int levelsCountToGetNextGun = 0;
    int lastGunProgress = 0;
    float originFillAmount = 1.0f;

    using GOLineProgressBar::Initialize;
    // Takes the progress as it was before this win.
    void Initialize();
    // Half a second later, moves the bar and counts the text up to this win's progress; a
    // progress that brings the gun shows full.
    void UpdateProgress();
    void AnimateProgressText(int currentProgress);

    // Whole percent of the gun's levels; 0 while the gun needs no level.
    [[nodiscard]] int Percent(int progress) const;

private:
    engine::Sequence UpdateSoon();
    engine::Sequence CountText(int fromPercent, int toPercent);

    engine::SequenceHandle counting_;
};

} // namespace game
