/*
 * Shows the progress towards the next gun as a bar and a percentage, in two stages. Initialize
 * stores the gun's level count and the starting progress; UpdateProgress relies on both, waits,
 * reads the progress again and moves the bar and the text. The text runs in its own sequence from
 * the stored starting progress, while the bar moves by the shared line bar's rules.
 */
#include "game/ui/bars/NextGunProgressBar.h"

#include <cstdint>
#include <string>

#include <fmt/format.h>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/data/TypeRegistry.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/progression/GunProgress.h"

namespace game {

ENGINE_COMPONENT(NextGunProgressBar)
{
    type.Base<GOLineProgressBar>()
        .Field("progressText", &NextGunProgressBar::progressText)
        .Field("nextGunIcon", &NextGunProgressBar::nextGunIcon)
        .Field("nextGunIconBG", &NextGunProgressBar::nextGunIconBG);
}

int NextGunProgressBar::Percent(int progress) const
{
    if (levelsCountToGetNextGun <= 0)
        return 0;
    // Widened before multiplying by 100 so that the product cannot overflow an int; the division
    // drops the fraction, so 2 of 3 levels is 66.
    return static_cast<int>(static_cast<std::int64_t>(progress) * 100 / levelsCountToGetNextGun);
}

void NextGunProgressBar::Initialize()
{
    const GunType nextGun = GunProgress::NextGunToUnlockToShop();
    lastGunProgress = GunProgress::VisualNextGunProgress();
    levelsCountToGetNextGun = GunProgress::LevelsCountToGet(nextGun);
    // Without its picture an icon would draw as a plain square in its colour.
    const std::string picture = GunProgress::GunImage(nextGun);
    if (picture.empty())
        engine::Log::Error("NextGunProgressBar on '{}': {} has no icon in the gun tables", gameObject().name(), engine::EnumName(nextGun));
    for (const engine::Ref<engine::Image>& icon : {nextGunIcon, nextGunIconBG})
        if (engine::Image* image = icon.Get())
            image->SetSprite(picture);
    // Percent divides by levelsCountToGetNextGun, so the count must already be stored here.
    if (engine::Text* text = progressText.Get())
        text->SetText(fmt::format("{}%", Percent(lastGunProgress)));
    Initialize(0.0f, static_cast<float>(levelsCountToGetNextGun), static_cast<float>(lastGunProgress));
    if (const engine::Image* icon = nextGunIcon.Get())
        originFillAmount = icon->fillAmount();
}

void NextGunProgressBar::UpdateProgress() { StartSequence(UpdateSoon()); }

engine::Sequence NextGunProgressBar::UpdateSoon()
{
    co_await engine::Wait::Seconds(kUpdateDelay);
    const int progress = GunProgress::VisualNextGunProgress();
    // 0 after a win means the win brought the gun: the bar shows it complete.
    const int shown = progress != 0 ? progress : levelsCountToGetNextGun;
    // With 5 levels, a stored progress of 2 and a new one of 3, the text counts from 40 to 60 and
    // the bar goes to 3; a new progress of 0 becomes 5, and the text runs to 100.
    AnimateProgressText(shown);
    UpdateCurrentProgress(static_cast<float>(shown));
}

void NextGunProgressBar::AnimateProgressText(int currentProgress)
{
    // Two counts running at once would write over each other's text.
    StopSequence(counting_);
    counting_ = StartSequence(CountText(Percent(lastGunProgress), Percent(currentProgress)));
}

engine::Sequence NextGunProgressBar::CountText(int fromPercent, int toPercent)
{
    const double start = engine::Time::time();
    for (;;) {
        // Capped at 1, so the last text written is exactly toPercent; halfway from 40 to 60 it
        // shows 50.
        const double t = std::min(1.0, (engine::Time::time() - start) / kTextCountSeconds);
        const auto shown = static_cast<int>(fromPercent + (toPercent - fromPercent) * t);
        if (engine::Text* text = progressText.Get())
            text->SetText(fmt::format("{}%", shown));
        if (t >= 1.0)
            co_return;
        co_await engine::Wait::PhysicsStep();
    }
}

} // namespace game
