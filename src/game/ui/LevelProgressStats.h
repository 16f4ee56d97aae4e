#pragma once

#include <cstdint>

#include "engine/core/Ref.h"
#include "engine/scene/Behaviour.h"

namespace engine {
class Image;
class Text;
} // namespace engine

namespace game {

// The finish window's statistics: defeated enemies and the level reward, counted up from x0
// over one second.
class LevelProgressStats : public engine::Behaviour {
public:
    static constexpr float kCountUpSeconds = 1.0f;

    engine::Ref<engine::Text> defeatedEnemiesCountText;
    engine::Ref<engine::Text> rewardForCurrentLevelText;
    engine::Ref<engine::Image> currencyImg;
    int rewardForCurrentLevel = 0;
    int defeatedEnemiesCount = 0;

    void ShowStats();
    void HideStats();
    [[nodiscard]] engine::Text* RewardForCurrentLevelText() const { return rewardForCurrentLevelText.Get(); }

    // Counts `text` up from `from` to `to` in fixed physics steps over one second, writing
    // "x{value}"; the last value written is `to`. Ends early when the text is destroyed.
    [[nodiscard]] static engine::Sequence CountUp(engine::Ref<engine::Text> text, std::int64_t from, std::int64_t to);
    // The value shown `t` seconds into a count-up.
    [[nodiscard]] static std::int64_t CountedValue(std::int64_t from, std::int64_t to, float t);

protected:
    void Start() override;

private:
    void SetTextsShown(bool shown) const;

    bool statsShown_ = false;
};

} // namespace game
