#pragma once

#include <vector>

#include "engine/core/Ref.h"

namespace engine {

class Button;
class GameObject;

// The back key: the phone's back button, Esc in the window. A game window adds itself with the
// buttons a player presses to decline or close it; a back press goes to the topmost open window
// (active in the scene and drawn over the others) and presses the first of its buttons that is
// shown, so the window goes on exactly as after that tap.
//
// An open window whose buttons are not shown yet (an offer's "no thanks" comes after a delay)
// still takes the press and does nothing: the back key never reaches what lies under an open
// window. A window's entry goes with it.
class BackKey {
public:
    static void Add(const Ref<GameObject>& window, std::vector<Ref<Button>> declines);

    // True when an open window took the press; false when none is open.
    static bool Press();
    // Forgets every window (a fresh run or test).
    static void Reset();
};

} // namespace engine
