#pragma once

#include <functional>
#include <string_view>

#include <glm/glm.hpp>

#include "engine/render/Ray.h"
#include "engine/ui/PointerEvents.h"

namespace engine {

class GameObject;

// Routes the primary touch to what lies under it, once per frame right after input is sampled:
// the pointer reports of the frame are replayed in order, so a press and release between two
// frames still make a click.
//
// What a touch reaches: the topmost UI element that takes touches (canvases from the last drawn
// down, within a canvas the last drawn first; skipping canvases whose raycaster is off and
// elements under groups that let touches through); when no UI element is there, the 3D object
// that the world raycaster finds on the main camera's ray through the pointer. Handlers are
// looked up on that object and then up through its parents (see PointerEvents.h).
//
// Press: pointer-down to the nearest down handler; the press belongs to it (or, when there is
// none, to the nearest click handler). Move while held: once past the drag threshold, drags
// begin on the nearest drag handler, and a press that belongs to another object is released
// without a click. Release: pointer-up to the press's owner; a click when the release lands on
// the same owner; end of drag.
class EventSystem {
public:
    using WorldRaycaster = std::function<GameObject*(Ray)>;

    // The physics module installs the 3D query: the object of the first collider the ray hits,
    // or nullptr. Without one, touches that miss the UI reach nothing.
    static void SetWorldRaycaster(WorldRaycaster raycaster);

    // The topmost UI element taking touches at `pixel`, or nullptr.
    [[nodiscard]] static GameObject* RaycastUI(glm::vec2 pixel);
    // What a touch at `pixel` reaches: a UI element, else a 3D object, else nullptr.
    [[nodiscard]] static GameObject* Raycast(glm::vec2 pixel);
    // Whether the pointer's last reported position is over a UI element.
    [[nodiscard]] static bool IsPointerOverUI();

    // Pixels a held pointer must travel before a drag begins.
    [[nodiscard]] static float dragThreshold() { return dragThreshold_; }
    static void SetDragThreshold(float pixels) { dragThreshold_ = pixels < 0.0f ? 0.0f : pixels; }

    [[nodiscard]] static GameObject* selected();
    static void SetSelected(GameObject* object);
    // Typing for the selected object.
    static void SendText(std::string_view utf8);
    static void SendBackspace();
    static void SendSubmit();

    [[nodiscard]] static const PointerEventData& pointer() { return pointer_; }

    // Replays this frame's pointer reports (the engine calls it each frame after input).
    static void Process();
    // Forgets the press, drag and selection (a fresh run or test); the world raycaster stays.
    static void Reset();

private:
    static void Press(glm::vec2 pixel);
    static void Move(glm::vec2 pixel);
    static void Release(glm::vec2 pixel);

    static inline PointerEventData pointer_;
    static inline bool held_ = false;
    static inline bool eligibleForClick_ = false;
    static inline float dragThreshold_ = 10.0f;
    static inline Ref<GameObject> selected_;
};

} // namespace engine
