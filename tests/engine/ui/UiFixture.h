/*
 * Gives UI tests a known starting state and short helpers to build and touch a UI. Screen, Input
 * and EventSystem are static state shared by all tests, so they are reset both before and after
 * each one. A test makes a canvas, puts elements under it, and then calls Tap, which also runs the
 * frame that handles the touch.
 */
#pragma once

#include <string>

#include <glm/glm.hpp>

#include "engine/input/Input.h"
#include "engine/render/Screen.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "support/EngineFixture.h"

namespace engine::testing {

// A clean engine with the default portrait screen (1080 x 1920, one canvas unit per pixel) and
// UI built in code: elements are placed by their lower-left corner in canvas units.
class UiFixture : public EngineFixture {
protected:
    void SetUp() override
    {
        EngineFixture::SetUp();
        Screen::SetSize(Screen::kDefaultWidth, Screen::kDefaultHeight);
        Input::Reset();
        EventSystem::Reset();
        EventSystem::SetWorldRaycaster(nullptr);
    }
    void TearDown() override
    {
        // The engine is torn down first, so the resets below have the last word over anything that
        // teardown does to input or events.
        EngineFixture::TearDown();
        Input::Reset();
        EventSystem::Reset();
        EventSystem::SetWorldRaycaster(nullptr);
        Screen::SetSize(Screen::kDefaultWidth, Screen::kDefaultHeight);
    }

    static GameObject& MakeCanvas(const std::string& name, int sortingOrder = 0)
    {
        GameObject& object = GameObject::Create(name);
        object.SetLayer(Layers::UI);
        object.AddComponent<RectTransform>();
        object.AddComponent<Canvas>().SetSortingOrder(sortingOrder);
        object.AddComponent<GraphicRaycaster>();
        return object;
    }

    static GameObject& MakeElement(const std::string& name, GameObject& parent, glm::vec2 corner, glm::vec2 size)
    {
        GameObject& object = GameObject::Create(name, &parent.transform());
        object.SetLayer(Layers::UI);
        RectTransform& rect = object.AddComponent<RectTransform>();
        // With both anchors and the pivot at the lower-left, the anchored position is the
        // element's own lower-left corner, measured from that of its parent, and the size delta is
        // its full size. Corner {40, 100} with size {1000, 60} covers 40..1040 by 100..160.
        rect.SetAnchors({0, 0}, {0, 0});
        rect.SetPivot({0, 0});
        rect.SetSizeDelta(size);
        rect.SetAnchoredPosition(corner);
        return object;
    }

    static Image& MakeImage(const std::string& name, GameObject& parent, glm::vec2 corner, glm::vec2 size)
    {
        return MakeElement(name, parent, corner, size).AddComponent<Image>();
    }

    static Button& MakeButton(const std::string& name, GameObject& parent, glm::vec2 corner, glm::vec2 size)
    {
        GameObject& object = MakeElement(name, parent, corner, size);
        // Added before the Button, so the object already has a graphic when the Button arrives.
        object.AddComponent<Image>();
        return object.AddComponent<Button>();
    }

    // A press and a release reported between two frames.
    static void Tap(glm::vec2 pixel)
    {
        // Both reports come before the single frame, so the pointer is already up when the UI runs
        // and the press must still count.
        Input::SetPointer(true, pixel);
        Input::SetPointer(false, pixel);
        Frames(1);
    }
};

} // namespace engine::testing
