#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Ref.h"

namespace engine {
class Component;
class GameObject;
} // namespace engine

namespace app::inspector {

// What the inspector shows, read from the engine's public API and the type registry the scene
// loader uses, so that every registered component shows without code of its own. No drawing
// here: the window (InspectorWindow) lays these rows out with Dear ImGui.

struct SceneTreeRow {
    int depth = 0;
    std::string name;
    bool activeSelf = false;
    bool activeInHierarchy = false;
    engine::Ref<engine::GameObject> object;
};
// The active scene's objects and then the persistent scene's, depth first in sibling order.
[[nodiscard]] std::vector<SceneTreeRow> SceneTree();

struct FieldRow {
    std::string owner; // the registered type that declares the field (a base's fields say so)
    std::string name;
    // What the field holds, in the loader's words: "whole number", "colour", "text", "list"...
    std::string kind;
    // Plain kinds are written from a typed line in the form a content file uses.
    bool editable = false;
    // The live value: a plain field as that line takes it back (a text bare), a reference as
    // its object's name or "(none)"; empty for lists and records.
    std::string value;
};
// The registered name of the component's type; empty for a type the registry does not know.
[[nodiscard]] std::string ComponentTypeName(const engine::Component& component);
[[nodiscard]] std::vector<FieldRow> FieldTable(const engine::Component& component);
// Writes `text` into a plain field through the loader's own reading: JSON for numbers, truth
// values, vectors and colours; a text or member name field also takes bare text. Nothing on success, else why.
[[nodiscard]] std::optional<std::string> WriteField(engine::Component& component, std::string_view field, std::string_view text);

struct PrefRow {
    std::string key;
    std::string value;
    bool isText = false;
};
[[nodiscard]] std::vector<PrefRow> PrefsRows();
// A whole number is stored as an int unless the key holds a text already.
void SetPref(const std::string& key, const std::string& value);
void DeletePref(const std::string& key);

struct TimeFigures {
    float timeScale = 1.0f;
    float frameMilliseconds = 0.0f;
    float fixedStepMilliseconds = 0.0f;
    std::int64_t frame = 0;
    int bodies = 0;
    int colliders = 0;
    int contacts = 0;
};
[[nodiscard]] TimeFigures CurrentTimeFigures();
void SetTimeScale(float scale);

// Through the level's hub, as the game's own finish and defeat do; false without a hub.
bool WinLevel();
bool LoseLevel();

} // namespace app::inspector
