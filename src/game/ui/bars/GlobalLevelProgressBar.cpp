/*
 * Builds the level road from three stored numbers and fills its bar. Start reads the road, rolling
 * it over once the position has passed the end, then sets up the blocks and the first fill, and
 * subscribes to the hub last. The start of the game moves the fill to the second table's value,
 * and a win or a loss hides the bar. OnLoadNextScene adds one to the stored position, which the
 * next Start reads.
 */
#include "game/ui/bars/GlobalLevelProgressBar.h"

#include <string>
#include <utility>

#include "engine/data/TypeRegistry.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Objects.h"
#include "engine/storage/Prefs.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/frame/GameConstants.h"
#include "game/frame/LevelManager.h"
#include "game/frame/Observer.h"
#include "game/frame/PreferenceKeys.h"
#include "game/frame/Visibility.h"
#include "game/progression/BonusLevelLoader.h"
#include "game/progression/GunProgress.h"
#include "game/progression/NextNewGunForBonus.h"
#include "game/progression/PlayerProgress.h"
#include "game/remote/RemoteUnlockingElementsConfig.h"

namespace game {

ENGINE_RECORD(GlobalLevelProgressBarBlock)
{
    type.Field("levelText", &GlobalLevelProgressBarBlock::levelText)
        .Field("bossImage", &GlobalLevelProgressBarBlock::bossImage)
        .Field("bonusImage", &GlobalLevelProgressBarBlock::bonusImage)
        .Field("gunImage", &GlobalLevelProgressBarBlock::gunImage);
}

ENGINE_COMPONENT(GlobalLevelProgressBar) { type.Base<LineProgressBar>().Field("progressBlocks", &GlobalLevelProgressBar::progressBlocks); }

namespace {

// The road marks a boss block by this part of the scene name, so "Boss" and "boss" both count.
constexpr const char* kBossBlockMark = "oss";

float FillAt(const std::array<float, GlobalLevelProgressBar::kRoadLength>& fills, int position)
{
    // Positions count from 1 and the array from 0: position 2 reads fills[1], 0.355 in the first
    // table. The check keeps 0 and 6 from reading outside the array.
    if (position < 1 || position > GlobalLevelProgressBar::kRoadLength)
        return 0.0f;
    return fills[static_cast<std::size_t>(position - 1)];
}

// A bonus block that promises a gun shows that gun's picture: the gun lent while a bonus level is
// played, the next new gun otherwise. A block without an image, or a gun without a picture, keeps
// the picture of the prefab.
void ShowGunPicture(const engine::Ref<engine::GameObject>& object, int gun)
{
    engine::GameObject* shown = object.Get();
    engine::Image* image = shown != nullptr ? shown->GetComponent<engine::Image>() : nullptr;
    // kNoGun is turned away here, before the cast to GunType below.
    if (image == nullptr || gun == GunProgress::kNoGun)
        return;
    if (std::string sprite = GunProgress::GunImage(static_cast<GunType>(gun)); !sprite.empty())
        image->SetSprite(std::move(sprite));
}

} // namespace

float GlobalLevelProgressBar::FillAtStart(int position) { return FillAt(kFillAtStart, position); }

float GlobalLevelProgressBar::FillAtGameStart(int position) { return FillAt(kFillAtGameStart, position); }

void GlobalLevelProgressBar::IncreaseGlobalProgressCurrentLevel()
{
    // Only the stored position moves; position_ and the bar on screen stay as they are. The stored
    // value may become 6 here, and ReadRoad folds it back.
    engine::Prefs::SetInt(GameConstants::PrefsGlobalProgressCurrentLevel, PreferenceKeys::Read(GameConstants::PrefsGlobalProgressCurrentLevel) + 1);
}

GlobalLevelProgressBar::Road GlobalLevelProgressBar::ReadRoad()
{
    Road road{PreferenceKeys::Read(GameConstants::PrefsGlobalProgressFirstLevel), PreferenceKeys::Read(GameConstants::PrefsGlobalProgressFirstUILevel),
              PreferenceKeys::Read(GameConstants::PrefsGlobalProgressCurrentLevel)};
    // Position 5 is still on this road. With first 1 and position 6, the position becomes 1 and
    // first becomes 6.
    if (road.position > kRoadLength) {
        // The road is used up: the next one starts at the level now shown.
        engine::Prefs::Batch nextRoad;
        road.position -= kRoadLength;
        road.firstShown = PlayerProgress::CurrentUILevel();
        road.first += kRoadLength;
        // The three values describe one road and have to change together: a new position beside
        // the old first level would point at the wrong block.
        engine::Prefs::SetInt(GameConstants::PrefsGlobalProgressCurrentLevel, road.position);
        engine::Prefs::SetInt(GameConstants::PrefsGlobalProgressFirstUILevel, road.firstShown);
        engine::Prefs::SetInt(GameConstants::PrefsGlobalProgressFirstLevel, road.first);
    }
    return road;
}

void GlobalLevelProgressBar::Start()
{
    const Road road = ReadRoad();
    // Kept before the handlers are added, since SetHalfProgressAtGameStart takes its position from
    // here.
    position_ = road.position;
    FillBlocks(road);
    InitializeProgress(road.position);
    hub_ = Observer::Instance();
    if (Observer* hub = hub_.Get()) {
        hub->OnStartGame.Add(this, &GlobalLevelProgressBar::SetHalfProgressAtGameStart);
        hub->OnWinLevel.Add(this, &GlobalLevelProgressBar::Hide);
        hub->OnLoseLevel.Add(this, &GlobalLevelProgressBar::Hide);
        // Bound to this bar's life, not to its being shown: the road is hidden when the level ends.
        hub->OnLoadNextScene.Add([] { IncreaseGlobalProgressCurrentLevel(); }, this);
    }
}

void GlobalLevelProgressBar::OnDestroy()
{
    if (Observer* hub = hub_.Get()) {
        // The OnLoadNextScene handler has no removal here because it was added with this bar as
        // its owner.
        hub->OnStartGame.Remove(this, &GlobalLevelProgressBar::SetHalfProgressAtGameStart);
        hub->OnWinLevel.Remove(this, &GlobalLevelProgressBar::Hide);
        hub->OnLoseLevel.Remove(this, &GlobalLevelProgressBar::Hide);
    }
}

void GlobalLevelProgressBar::FillBlocks(const Road& road)
{
    // A screen without a level list (the sandbox, a test) shows numbered blocks only.
    const LevelManager* levels = engine::FindObjectOfType<LevelManager>();
    // Gun pictures need both the matching remote variant and a GunProgress in the scene.
    const bool gunsOnBonusLevels = RemoteUnlockingElementsConfig::CurrentVariant() == UnlockingElementsConfig::ElementsOnBonusLevels &&
                                   engine::FindObjectOfType<GunProgress>() != nullptr;
    // Decided once for the whole road: either gun is enough to turn every bonus block into a gun
    // block.
    const bool bonusLendsGun =
        gunsOnBonusLevels && (NextNewGunForBonus::NextNewGun() != GunProgress::kNoGun || NextNewGunForBonus::CurrentTrialGun() != GunProgress::kNoGun);
    int number = road.firstShown;
    for (std::size_t i = 0; i < progressBlocks.size(); ++i) {
        const GlobalLevelProgressBarBlock& block = progressBlocks[i];
        // Block i stands for level first + i: with first 6, the third block (i = 2) looks up level
        // 8. An index of -1 leaves the scene name empty, which counts as neither boss nor bonus,
        // so the block shows a number.
        const int sceneIndex = levels != nullptr ? levels->GetSceneIndexFromUILevel(road.first + static_cast<int>(i)) : -1;
        const std::string sceneName = sceneIndex >= 0 ? levels->PlayableLevels()[static_cast<std::size_t>(sceneIndex)].sceneName : std::string();
        engine::Text* text = block.levelText.Get();
        const bool boss = sceneName.find(kBossBlockMark) != std::string::npos;
        // Boss is tested first and excludes bonus, so a block shows at most one kind of picture.
        const bool bonus = !boss && !sceneName.empty() && BonusLevelLoader::IsBonusLevel(sceneName);
        const bool gun = bonus && gunsOnBonusLevels && bonusLendsGun;
        SetShown(block.bossImage, boss);
        SetShown(block.bonusImage, bonus && !gun);
        SetShown(block.gunImage, gun);
        if (gun)
            ShowGunPicture(block.gunImage, BonusLevelLoader::IsOnBonusLevel() ? NextNewGunForBonus::CurrentTrialGun() : NextNewGunForBonus::NextNewGun());
        if (text != nullptr)
            text->gameObject().SetActive(!boss && !bonus);
        // The decrement cancels the increment below. Starting at 7, the blocks ordinary, bonus,
        // ordinary, boss, ordinary show 7, picture, 8, picture, 10: a boss uses up its number
        // without showing it.
        if (bonus)
            --number; // a bonus block takes no number
        else if (!boss && text != nullptr)
            text->SetText(std::to_string(number));
        ++number;
    }
}

// The range is 0 to 1, so the table values serve directly as fractions of the bar.
void GlobalLevelProgressBar::InitializeProgress(int position) { Initialize({0.0f, 1.0f, FillAtStart(position)}); }

// Goes through the UpdateProgress event and leaves the range alone. Position 3 moves from 0.57 to
// 0.61; at position 5 both tables hold 1, so the fill stays full.
void GlobalLevelProgressBar::SetHalfProgress(int position) { UpdateProgress.Raise({FillAtGameStart(position)}); }

void GlobalLevelProgressBar::SetHalfProgressAtGameStart() { SetHalfProgress(position_); }

void GlobalLevelProgressBar::Hide() { gameObject().SetActive(false); }

} // namespace game
