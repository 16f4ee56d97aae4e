#pragma once

namespace game {

// The chest key balance is the wallet's Key currency; these tell the hub after each change, so
// the key counter and the chest window follow.
class ChestKeysCounter {
public:
    static void AddKey();
    // Takes one key; with none held it does nothing (a chest is never opened on credit).
    static void RemoveKey();
    // The developer window's button.
    static void Get3Keys();
    [[nodiscard]] static int Keys();
};

} // namespace game
