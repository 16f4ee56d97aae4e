#pragma once

#include <array>
#include <vector>

#include "engine/core/Ref.h"
#include "game/ui/bars/SceneLineProgressBar.h"

namespace engine {
class GameObject;
class Text;
} // namespace engine

namespace game {

class Observer;

// One block of the level road: a number for an ordinary level, a picture for a boss, a bonus
// level or the gun a bonus level lends.
struct GlobalLevelProgressBarBlock {
    engine::Ref<engine::Text> levelText;
    engine::Ref<engine::GameObject> bossImage;
    engine::Ref<engine::GameObject> bonusImage;
    engine::Ref<engine::GameObject> gunImage;
};

// The level road of the main screen: five levels in blocks, and a bar that fills in two steps
// per level, when the main screen shows and when the level starts. The road's place is stored:
// its first level, the number on its first ordinary block and the position on it, which moves
// on with every level left through OnLoadNextScene (a restart does not move it).
class GlobalLevelProgressBar : public SceneLineProgressBar<GlobalLevelProgressBar> {
public:
    static constexpr int kRoadLength = 5;
    // The fill at each position of the road (1 … 5) when the main screen shows, and when the
    // level starts; any other position shows empty.
    static constexpr std::array<float, kRoadLength> kFillAtStart{0.14f, 0.355f, 0.57f, 0.785f, 1.0f};
    static constexpr std::array<float, kRoadLength> kFillAtGameStart{0.185f, 0.4f, 0.61f, 0.825f, 1.0f};

    // Data
    std::vector<GlobalLevelProgressBarBlock> progressBlocks;

    [[nodiscard]] static float FillAtStart(int position);
    [[nodiscard]] static float FillAtGameStart(int position);

    static void IncreaseGlobalProgressCurrentLevel();
    void InitializeProgress(int position);
    void SetHalfProgress(int position);

protected:
    void Start() override;
    void OnDestroy() override;

private:
    struct Road {
        int first = 1;
        int firstShown = 1;
        int position = 1;
    };
    [[nodiscard]] static Road ReadRoad();
    void FillBlocks(const Road& road);
    void SetHalfProgressAtGameStart();
    void Hide();

    engine::Ref<Observer> hub_;
    int position_ = 1;
};

} // namespace game
