#pragma once

#include <map>
#include <string>

#include "engine/core/Ref.h"

namespace engine {
class GameObject;
}

namespace app::inspector {

// The inspector of the window build, drawn with Dear ImGui inside the front end's frame while F1
// has it shown: the scene tree, the selected object's components and fields, the preference
// store, the remote configurations with their manual overrides, time figures and the level's
// win and lose. Everything it shows comes from InspectorModel.
class InspectorWindow {
public:
    void Draw();

private:
    void DrawSceneTree();
    void DrawSelected();
    void DrawPreferences();
    void DrawRemoteConfigs();
    void DrawTime();
    // An input line showing `current` except while it is being typed into; true with the typed
    // text in `entered` when Enter was pressed.
    bool Edit(const std::string& id, const char* label, const std::string& current, std::string& entered);

    engine::Ref<engine::GameObject> selected_;
    // What is being typed into a field or a key, by an id of its own, until Enter writes it.
    std::map<std::string, std::string> edits_;
    std::string typing_;
    std::string refusal_;
    std::string newKey_;
    std::string newValue_;
};

} // namespace app::inspector
