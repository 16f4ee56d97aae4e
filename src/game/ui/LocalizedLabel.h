#pragma once

#include <string>

#include "engine/scene/Behaviour.h"

namespace game {

// Shows the text of a key of the localisation table in the Text on its object, in the language
// in force when the label is shown.
class LocalizedLabel : public engine::Behaviour {
public:
    // Data
    std::string key;

protected:
    void OnEnable() override;
};

} // namespace game
