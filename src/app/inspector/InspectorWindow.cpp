/*
 * Builds a debug panel from live game data each time Draw runs, section by section. The rows come
 * fresh from the model functions, so the window itself keeps just the selected object, the
 * half-typed texts and the last refusal. Field and preference lines share Edit, which shows the
 * live value until the user types and hands the text back on Enter; the caller then writes it.
 * Without SPELLHANDS_HAS_RENDER the file shrinks to an empty Draw.
 */
#include "app/inspector/InspectorWindow.h"

#if SPELLHANDS_HAS_RENDER

#include <fmt/format.h>
#include <imgui.h>

#include "app/inspector/InspectorModel.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "game/devtools/ManualConfigs.h"

namespace app::inspector {

namespace {

// Counts the terminating zero, so a line can hold up to 511 typed bytes.
constexpr std::size_t kEditCapacity = 512;
constexpr float kFontScale = 0.6f;
// Of the window's width, what the value lines take; the field names get the rest.
constexpr float kValueShare = 0.45f;

// An input line over a string that stays ours between frames; true when Enter was pressed.
bool EditLine(const char* label, std::string& text)
{
    // ImGui edits a fixed buffer in place, so the string is grown with zeros first and cut back to
    // the first zero afterwards: "abc" becomes 512 bytes for the call and 3 again after it.
    text.resize(kEditCapacity);
    const bool entered = ImGui::InputText(label, text.data(), text.size(), ImGuiInputTextFlags_EnterReturnsTrue);
    text.resize(std::char_traits<char>::length(text.data()));
    return entered;
}

} // namespace

void InspectorWindow::Draw()
{
    ImGui::SetNextWindowPos(ImVec2(8, 8), ImGuiCond_FirstUseEver);
    ImGui::SetNextWindowSize(ImVec2(500, 760), ImGuiCond_FirstUseEver);
    // Begin returns false while the window is collapsed, and ImGui wants its End even then.
    if (!ImGui::Begin("Inspector (F1)")) {
        ImGui::End();
        return;
    }
    // The game's font is sized for a phone's buttons; a tool's rows can be smaller.
    ImGui::SetWindowFontScale(kFontScale);
    // 45% of the window: at the first width of 500 a value line is 225 wide. The matching pop
    // stands just before End.
    ImGui::PushItemWidth(ImGui::GetWindowWidth() * kValueShare);
    if (ImGui::Button("Win level"))
        WinLevel();
    ImGui::SameLine();
    if (ImGui::Button("Lose level"))
        LoseLevel();
    // Stays on screen until the next field write replaces or clears it. It goes through "%s"
    // because the text may contain percent signs.
    if (!refusal_.empty())
        ImGui::TextColored(ImVec4(1, 0.4f, 0.4f, 1), "%s", refusal_.c_str());
    if (ImGui::CollapsingHeader("Scene", ImGuiTreeNodeFlags_DefaultOpen))
        DrawSceneTree();
    if (ImGui::CollapsingHeader("Selected object", ImGuiTreeNodeFlags_DefaultOpen))
        DrawSelected();
    if (ImGui::CollapsingHeader("Preferences"))
        DrawPreferences();
    if (ImGui::CollapsingHeader("Remote configuration"))
        DrawRemoteConfigs();
    if (ImGui::CollapsingHeader("Time", ImGuiTreeNodeFlags_DefaultOpen))
        DrawTime();
    ImGui::PopItemWidth();
    ImGui::End();
}

// One id in typing_ is enough, since ImGui has a single active item at a time. Any other line has
// its buffer overwritten with the live value on each call; the line being typed into keeps its own
// text. Once it stops being active typing_ is cleared, so text left without Enter gives way to the
// live value on the next call.
bool InspectorWindow::Edit(const std::string& id, const char* label, const std::string& current, std::string& entered)
{
    std::string& text = edits_[id];
    if (typing_ != id)
        text = current;
    const bool done = EditLine(label, text);
    if (ImGui::IsItemActive())
        typing_ = id;
    else if (typing_ == id)
        typing_.clear();
    if (done)
        entered = text;
    return done;
}

void InspectorWindow::DrawSceneTree()
{
    ImGui::BeginChild("tree", ImVec2(0, 220), true);
    int index = 0;
    for (const SceneTreeRow& row : SceneTree()) {
        // The checkboxes share one label and objects may share a name, so the row number keeps
        // their ImGui ids apart.
        ImGui::PushID(index++);
        engine::GameObject* object = row.object.Get();
        // Also covers a selection that no longer resolves to an object: the first row takes its
        // place.
        if (selected_.Get() == nullptr)
            selected_ = row.object; // opened with something to inspect
        bool active = row.activeSelf;
        // Indent(0) means the default spacing to ImGui, so the extra 1 keeps root rows at the
        // edge: depth 0 moves by 1, depth 2 by 25. Unindent below must take back the same amount.
        ImGui::Indent(static_cast<float>(row.depth) * 12.0f + 1.0f);
        if (ImGui::Checkbox("##active", &active) && object != nullptr)
            object->SetActive(active);
        ImGui::SameLine();
        const ImVec4 colour = row.activeInHierarchy ? ImVec4(1, 1, 1, 1) : ImVec4(0.55f, 0.55f, 0.55f, 1);
        ImGui::PushStyleColor(ImGuiCol_Text, colour);
        if (ImGui::Selectable(row.name.c_str(), object != nullptr && object == selected_.Get()))
            selected_ = row.object;
        ImGui::PopStyleColor();
        ImGui::Unindent(static_cast<float>(row.depth) * 12.0f + 1.0f);
        ImGui::PopID();
    }
    ImGui::EndChild();
}

void InspectorWindow::DrawSelected()
{
    engine::GameObject* object = selected_.Get();
    if (object == nullptr) {
        ImGui::TextUnformatted("Select an object in the scene tree.");
        return;
    }
    ImGui::Text("%s", object->name().c_str());
    int index = 0;
    for (const auto& component : object->components()) {
        // The tree nodes below are all called "component", so the index is what tells them apart
        // and lets each remember whether it is open.
        ImGui::PushID(index++);
        const std::string type = ComponentTypeName(*component);
        if (ImGui::TreeNodeEx("component", ImGuiTreeNodeFlags_DefaultOpen, "%s", type.empty() ? "(unregistered)" : type.c_str())) {
            // The edit id of a row starts with the component's address, so the same field on two
            // components of one type has two separate buffers.
            for (const FieldRow& row : FieldTable(*component)) {
                ImGui::PushID(row.name.c_str());
                if (!row.editable) {
                    ImGui::TextDisabled("%s (%s)%s%s", row.name.c_str(), row.kind.c_str(), row.value.empty() ? "" : ": ", row.value.c_str());
                } else {
                    // The line follows the live value until typed into; Enter writes it through the loader.
                    const std::string id = fmt::format("{}/{}/{}", static_cast<const void*>(component.get()), row.owner, row.name);
                    std::string text;
                    if (Edit(id, fmt::format("{} ({})", row.name, row.kind).c_str(), row.value, text)) {
                        // An empty result means the write was accepted and clears the old refusal;
                        // otherwise the reason is shown with the type and field in front.
                        const std::optional<std::string> refused = WriteField(*component, row.name, text);
                        refusal_ = refused ? fmt::format("{}.{}: {}", type, row.name, *refused) : std::string();
                    }
                }
                ImGui::PopID();
            }
            ImGui::TreePop();
        }
        ImGui::PopID();
    }
}

void InspectorWindow::DrawPreferences()
{
    // The "prefs/" prefix keeps these edit ids apart from those of component fields, which start
    // with an address.
    for (const PrefRow& row : PrefsRows()) {
        ImGui::PushID(row.key.c_str());
        std::string text;
        if (Edit("prefs/" + row.key, fmt::format("{}{}", row.key, row.isText ? " (text)" : "").c_str(), row.value, text))
            SetPref(row.key, text);
        ImGui::SameLine();
        if (ImGui::SmallButton("Delete"))
            DeletePref(row.key);
        ImGui::PopID();
    }
    // There is no live value to follow here, so these lines use EditLine on members directly.
    // Enter in the value line stores the pair if the key is not empty; Enter in the key line
    // stores nothing.
    EditLine("new key", newKey_);
    if (EditLine("new value", newValue_) && !newKey_.empty()) {
        SetPref(newKey_, newValue_);
        newKey_.clear();
        newValue_.clear();
    }
}

void InspectorWindow::DrawRemoteConfigs()
{
    for (const game::ManualConfig& config : game::ManualConfigs()) {
        ImGui::PushID(config.configKey.c_str());
        // Read once before the buttons, so the label and the "From server" button agree for this
        // frame even if Switch changes the state.
        const bool manual = config.isManual();
        ImGui::Text("%s = %d (%s)", config.configKey.c_str(), config.currentValue(), manual ? "set by hand" : "server");
        ImGui::SameLine();
        if (ImGui::SmallButton("Switch"))
            config.switchManual();
        if (manual) {
            ImGui::SameLine();
            if (ImGui::SmallButton("From server"))
                config.getFromServer();
        }
        ImGui::PopID();
    }
}

void InspectorWindow::DrawTime()
{
    const TimeFigures figures = CurrentTimeFigures();
    // The slider works on a copy, and the time scale is set just in frames where the user moves
    // it.
    float scale = figures.timeScale;
    if (ImGui::SliderFloat("time scale", &scale, 0.0f, 4.0f))
        SetTimeScale(scale);
    ImGui::Text("frame %lld: %.2f ms; physics step %.1f ms", static_cast<long long>(figures.frame), figures.frameMilliseconds,
                figures.fixedStepMilliseconds);
    ImGui::Text("physics: %d bodies, %d colliders, %d contacts", figures.bodies, figures.colliders, figures.contacts);
}

} // namespace app::inspector

#else

namespace app::inspector {
// Keeps the method defined in a build without rendering, so callers need no condition of their
// own.
void InspectorWindow::Draw() {}
} // namespace app::inspector

#endif
