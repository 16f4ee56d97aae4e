#pragma once

#include "engine/scene/Behaviour.h"

namespace game {

class ProgressionData;

// At the start of a level, the polymorph gun's figure is drawn at random from the figure table:
// every owned entry has the same chance (Gift is always owned). Drawing among the owned entries
// at once gives the odds of drawing again until an owned one comes, and cannot loop for ever on
// a table whose figures are all locked; such a table keeps the chosen figure, with an error.
class PolymorphRandomSkinSelector : public engine::Behaviour {
public:
    // The figure is chosen from `data`; false when the table offers no owned figure.
    static bool ChooseRandomSkin(const ProgressionData& data);

protected:
    void Awake() override;
};

} // namespace game
