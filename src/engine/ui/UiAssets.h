#pragma once

#include <functional>
#include <string>

namespace engine {

enum class UiAssetKind { Sprite, Font };

// Tells whether a sprite or font named by a UI element exists, so a missing one is reported
// once when the element is created instead of drawing nothing. By default a name is a path
// under content/ that must name a file; the front end may install its own catalogue.
class UiAssets {
public:
    using Lookup = std::function<bool(UiAssetKind kind, const std::string& name)>;

    // nullptr puts the default back.
    static void SetLookup(Lookup lookup);
    [[nodiscard]] static bool Exists(UiAssetKind kind, const std::string& name);
};

} // namespace engine
