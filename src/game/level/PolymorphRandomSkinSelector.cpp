/*
 * Picks one owned figure at random on waking and makes it the current one. Awake finds the figure
 * table and reports failures; ChooseRandomSkin collects the unlocked entries and hands the drawn
 * one to PolymorphSkinProgress.
 */
#include "game/level/PolymorphRandomSkinSelector.h"

#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/data/TypeRegistry.h"
#include "engine/scene/GameObject.h"
#include "game/progression/PolymorphSkinProgress.h"
#include "game/progression/ProgressionData.h"

namespace game {

ENGINE_COMPONENT(PolymorphRandomSkinSelector) {}

void PolymorphRandomSkinSelector::Awake()
{
    const PolymorphSkinProgress* progress = PolymorphSkinProgress::Instance();
    const ProgressionData* data = progress != nullptr ? progress->progressionData.Get() : nullptr;
    if (data == nullptr) {
        engine::Log::Error("PolymorphRandomSkinSelector on '{}' finds no figure table; the chosen figure stays", gameObject().name());
        return;
    }
    if (!ChooseRandomSkin(*data))
        engine::Log::Error("PolymorphRandomSkinSelector on '{}': the figure table holds no owned figure; the chosen figure stays",
                           gameObject().name());
}

bool PolymorphRandomSkinSelector::ChooseRandomSkin(const ProgressionData& data)
{
    std::vector<PolymorphSkin> owned;
    // None is left out even if the table lists it; a figure listed twice is collected twice, which
    // doubles its chance.
    for (const PolymorphSkinProgressionStep& step : data.polymorphSkinsProgression)
        if (step.skinType != PolymorphSkin::None && PolymorphSkinProgress::IsSkinUnlocked(step.skinType))
            owned.push_back(step.skinType);
    if (owned.empty())
        return false;
    // Three owned figures give Range(0, 3), which must exclude its upper bound so that the index
    // stays within 0 to 2.
    PolymorphSkinProgress::ChangeCurrentSkin(owned[static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(owned.size())))]);
    return true;
}

} // namespace game
