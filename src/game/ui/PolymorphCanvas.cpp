/*
 * Decides in Awake whether its own object stays active, from the event switch and the kind of
 * level loaded.
 */
#include "game/ui/PolymorphCanvas.h"

#include "engine/data/TypeRegistry.h"
#include "engine/scene/GameObject.h"
#include "game/progression/BonusLevelLoader.h"
#include "game/remote/RemoteEventPolymorphConfig.h"

namespace game {

ENGINE_COMPONENT(PolymorphCanvas) {}

bool PolymorphCanvas::ShouldShow() { return RemoteEventPolymorphConfig::IsEventEnabled() && BonusLevelLoader::IsOnBonusLevel(); }

void PolymorphCanvas::Awake() { gameObject().SetActive(ShouldShow()); }

} // namespace game
