/*
 * Loads a small HUD from scene JSON and checks that the components take over its fields and
 * references, and that a loaded button can be pressed. SetUp registers the text as a scene, loads
 * it and keeps the transform of the canvas. The tests reach the elements by paths below that
 * transform, and the expected positions rely on the default screen size set by UiFixture.
 */
#include <gtest/gtest.h>

#include "UiFixture.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/InputField.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"

namespace engine::testing {
namespace {

// A small HUD written the way content files write it.
constexpr const char* kHud = R"({"objects": [{"name": "Canvas", "layer": "UI", "components": [
    {"type": "RectTransform"},
    {"type": "Canvas", "sortingOrder": 3, "scaleMode": "ScaleWithScreenSize", "referenceResolution": [1080, 1920], "matchWidthOrHeight": 0.5},
    {"type": "GraphicRaycaster"},
    {"type": "CanvasGroup", "alpha": 0.5, "interactable": true, "blocksRaycasts": true}], "children": [
    {"name": "Play", "components": [
        {"type": "RectTransform", "anchorMin": [0.5, 0], "anchorMax": [0.5, 0], "pivot": [0.5, 0], "sizeDelta": [400, 150], "anchoredPosition": [0, 100]},
        {"type": "Image", "sprite": "", "color": [0, 1, 0, 1]},
        {"type": "Button", "interactable": true, "colors": {"normalColor": [1, 1, 1], "pressedColor": [0.5, 0.5, 0.5], "disabledColor": [0.2, 0.2, 0.2, 0.5]}}],
     "children": [{"name": "Label", "components": [
        {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]},
        {"type": "Text", "text": "<color=yellow>PLAY</color>", "fontSize": 64, "alignment": "MiddleCenter", "raycastTarget": false}]}]},
    {"name": "Strip", "components": [
        {"type": "RectTransform", "sizeDelta": [1080, 200]},
        {"type": "Image", "color": [0, 0, 0, 0]},
        {"type": "ScrollRect", "content": {"ref": "content"}, "vertical": false}],
     "children": [{"name": "Content", "id": "content", "components": [{"type": "RectTransform", "sizeDelta": [2000, 200]}]}]},
    {"name": "Code", "components": [
        {"type": "RectTransform", "sizeDelta": [300, 80], "anchoredPosition": [0, 300]},
        {"type": "Image"},
        {"type": "InputField", "contentType": "Pin", "characterLimit": 4, "text": "12", "textComponent": {"ref": "codeText"}}],
     "children": [{"name": "CodeText", "id": "codeText", "components": [{"type": "RectTransform"}, {"type": "Text", "raycastTarget": false}]}]}
]}]})";

class UiSceneDataTest : public UiFixture {
protected:
    void SetUp() override
    {
        UiFixture::SetUp();
        AddScene("Hud", kHud);
        // Drops earlier messages, so the check for an empty log speaks about loading the scene
        // alone.
        Log::ClearRecent();
        // A fatal failure in SetUp makes GoogleTest skip the test body, so no test runs with
        // canvas still null.
        ASSERT_TRUE(SceneManager::LoadSceneNow("Hud"));
        // The canvas is the only root object in the HUD.
        canvas = &SceneManager::GetActiveScene().GetRootGameObjects()[0]->transform();
    }
    // Looks up a component by the path of its object below the canvas, such as "Play/Label". A
    // failure prints the path, since the line number reported is the same for every caller.
    template <typename T>
    T& Get(const std::string& path)
    {
        Transform* found = canvas->Find(path);
        EXPECT_NE(found, nullptr) << path;
        T* component = found != nullptr ? found->gameObject().GetComponent<T>() : nullptr;
        EXPECT_NE(component, nullptr) << path;
        return *component;
    }
    Transform* canvas = nullptr;
};

TEST_F(UiSceneDataTest, EveryUiComponentReadsItsFieldsFromAScene)
{
    // The streamed message is evaluated only when the check fails, and then the log has a first
    // entry to read.
    EXPECT_TRUE(Log::Recent().empty()) << Log::Recent().front().message;
    const Canvas& root = *canvas->gameObject().GetComponent<Canvas>();
    EXPECT_EQ(root.sortingOrder(), 3);
    EXPECT_EQ(root.matchWidthOrHeight(), 0.5f);
    EXPECT_NE(root.raycaster(), nullptr);
    EXPECT_EQ(canvas->gameObject().GetComponent<CanvasGroup>()->alpha(), 0.5f);

    const Button& play = *canvas->Find("Play")->gameObject().GetComponent<Button>();
    // The file gives three numbers for this colour, and the alpha left out becomes 1.
    EXPECT_EQ(play.colors().pressedColor, (Color{0.5f, 0.5f, 0.5f, 1}));
    // The file names no target graphic, so the button takes the Image on its own object.
    EXPECT_EQ(play.targetGraphic(), canvas->Find("Play")->gameObject().GetComponent<Image>());
    const Rect playRect = Get<RectTransform>("Play").screenRect();
    // The anchor is the middle of the bottom edge, x 540, and the pivot is the middle of the
    // button: 540 - 400 / 2 = 340. The reference resolution equals the screen size, so canvas
    // units are not scaled.
    EXPECT_NEAR(playRect.min.x, 340, 1e-2f);
    EXPECT_NEAR(playRect.min.y, 100, 1e-2f);

    const Text& label = Get<Text>("Play/Label");
    EXPECT_EQ(label.fontSize(), 64);
    EXPECT_EQ(label.alignment(), TextAnchor::MiddleCenter);
    EXPECT_EQ(label.shownText(), "PLAY");
    // The group sits on the canvas, two levels above the label, and its alpha of 0.5 still reaches
    // the label's drawn colour.
    EXPECT_EQ(label.drawColor().a, 0.5f) << "the canvas group halves it";

    const ScrollRect& strip = Get<ScrollRect>("Strip");
    // A reference is matched by "id", here "content", and not by the object's name, "Content".
    EXPECT_EQ(strip.content(), &Get<RectTransform>("Strip/Content"));
    EXPECT_FALSE(strip.vertical());

    const InputField& code = Get<InputField>("Code");
    EXPECT_EQ(code.contentType(), InputContentType::Pin);
    EXPECT_EQ(code.text(), "12");
    // The field keeps the real text "12", while its text component receives one asterisk for each
    // character.
    EXPECT_EQ(Get<Text>("Code/CodeText").text(), "**");
}

TEST_F(UiSceneDataTest, ButtonsAnswerTapsWhileTheGameIsPaused)
{
    int presses = 0;
    Get<Button>("Play").onClick().Add([&] { ++presses; });
    // Game time stands still at scale 0, so a click that waited for it to pass would never be
    // counted.
    Time::SetTimeScale(0.0f);
    // The button covers 340..740 by 100..250, so this pixel is well inside it.
    Tap({540, 150});
    EXPECT_EQ(presses, 1);
}

} // namespace
} // namespace engine::testing
