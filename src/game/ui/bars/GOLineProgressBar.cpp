/*
 * Registers the fill method beside the base bar's fields and names the bar after its object.
 */
#include "game/ui/bars/GOLineProgressBar.h"

#include "engine/data/TypeRegistry.h"
#include "engine/scene/GameObject.h"

namespace game {

ENGINE_COMPONENT(GOLineProgressBar) { type.Base<LineProgressBar>().Field("fillMethod", &GOLineProgressBar::fillMethod); }

std::string GOLineProgressBar::BarName() const { return gameObject().name(); }

} // namespace game
