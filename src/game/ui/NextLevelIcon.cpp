/*
 * Helpers for offering a bonus level: one decides whether an offer may be made, the other puts the
 * coming level's icon on an image.
 */
#include "game/ui/NextLevelIcon.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Image.h"
#include "game/progression/BonusLevelLoader.h"
#include "game/progression/PlayerProgress.h"

namespace game {

void ShowNextLevelIcon(engine::Image& image)
{
    const BonusLevelLoader* loader = BonusLevelLoader::Instance();
    const std::string icon = loader != nullptr ? loader->NextLevelIcon() : std::string();
    // Empty covers both cases, no loader in the scene and a loader without an icon; returning here
    // keeps the current sprite.
    if (icon.empty()) {
        engine::Log::Warning("'{}': the next bonus level has no icon to show; the picture stays", image.gameObject().name());
        return;
    }
    image.SetSprite(icon);
}

bool BonusLevelOnOffer()
{
    const BonusLevelLoader* loader = BonusLevelLoader::Instance();
    // The null test has to stay first, since HasBonusLevels is called on the loader.
    return loader != nullptr && loader->HasBonusLevels() && PlayerProgress::CurrentUILevel() != 1 && !BonusLevelLoader::IsOnBonusLevel();
}

} // namespace game
