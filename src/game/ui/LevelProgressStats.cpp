/*
 * Shows the defeated enemies and the level reward as numbers that climb to their final value.
 * ShowStats reads both from PlayerProgress and starts one CountUp sequence for each text. CountUp
 * keeps the time and writes the text, while CountedValue turns that time into a number. CountUp is
 * static and takes its text and range as arguments, so LevelFinishWindow can reuse it for the
 * multiplied reward.
 */
#include "game/ui/LevelProgressStats.h"

#include <algorithm>
#include <cmath>

#include <fmt/format.h>

#include "engine/core/Time.h"
#include "engine/data/TypeRegistry.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/progression/BonusLevelLoader.h"
#include "game/progression/PlayerProgress.h"
#include "game/ui/CurrencyIcons.h"

namespace game {

ENGINE_COMPONENT(LevelProgressStats)
{
    type.Field("defeatedEnemiesCountText", &LevelProgressStats::defeatedEnemiesCountText)
        .Field("rewardForCurrentLevelText", &LevelProgressStats::rewardForCurrentLevelText)
        .Field("currencyImg", &LevelProgressStats::currencyImg);
}

void LevelProgressStats::Start()
{
    // Inside a window's hidden container, Start comes only after the window first opened, which
    // may already have shown the statistics.
    if (!statsShown_)
        SetTextsShown(false);
    if (engine::Image* picture = currencyImg.Get())
        if (const CurrencyIcons* icons = CurrencyIcons::Instance())
            picture->SetSprite(icons->Get(BonusLevelLoader::IsOnBonusLevel() ? Currency::Candy : Currency::Money));
}

void LevelProgressStats::ShowStats()
{
    // Set before anything else, so that a Start that runs later leaves the texts visible.
    statsShown_ = true;
    SetTextsShown(true);
    defeatedEnemiesCount = PlayerProgress::DefeatedEnemiesCount();
    rewardForCurrentLevel = PlayerProgress::RewardForCurrentLevel();
    StartSequence(CountUp(defeatedEnemiesCountText, 0, defeatedEnemiesCount));
    StartSequence(CountUp(rewardForCurrentLevelText, 0, rewardForCurrentLevel));
}

void LevelProgressStats::HideStats()
{
    statsShown_ = false;
    SetTextsShown(false);
}

void LevelProgressStats::SetTextsShown(bool shown) const
{
    for (const engine::Ref<engine::Text>& text : {defeatedEnemiesCountText, rewardForCurrentLevelText})
        if (engine::Text* field = text.Get())
            field->gameObject().SetActive(shown);
}

std::int64_t LevelProgressStats::CountedValue(std::int64_t from, std::int64_t to, float t)
{
    // Clamping keeps a last step beyond one second from overshooting: t = 1.01 gives the same
    // result as t = 1.
    const double share = std::clamp(static_cast<double>(t) / kCountUpSeconds, 0.0, 1.0);
    // Truncation keeps the number on the near side of the target until the end. From 0 to 7 at
    // half a second the offset is 3.5, shown as 3; from 100 to 300 at a quarter second it is 50,
    // shown as 150.
    return from + static_cast<std::int64_t>(std::trunc(static_cast<double>(to - from) * share));
}

engine::Sequence LevelProgressStats::CountUp(engine::Ref<engine::Text> text, std::int64_t from, std::int64_t to)
{
    float t = 0.0f;
    while (true) {
        // Looked up again after each wait, because the text may have been destroyed in the
        // meantime.
        engine::Text* field = text.Get();
        if (field == nullptr)
            co_return;
        field->SetText(fmt::format("x{}", CountedValue(from, to, t)));
        // Tested after the write, so the pass that reaches the full second still puts the final
        // value on screen.
        if (t >= kCountUpSeconds)
            co_return;
        co_await engine::Wait::PhysicsStep{};
        t += engine::Time::fixedDeltaTime();
    }
}

} // namespace game
