#pragma once

#include <string_view>

#include <glm/glm.hpp>

#include "engine/core/Ref.h"
#include "engine/scene/GameObject.h"

namespace engine {

// What the event system knows about the pointer when it calls a handler.
struct PointerEventData {
    glm::vec2 position{0.0f};      // screen pixels from the bottom-left
    glm::vec2 delta{0.0f};         // movement since the previous report
    glm::vec2 pressPosition{0.0f}; // where the current press began
    Ref<GameObject> hit;           // what lies under the pointer (a UI element or a 3D object)
    Ref<GameObject> pointerPress;  // the object that took the press
    Ref<GameObject> pointerDrag;   // the object that takes drags of this press
    bool dragging = false;
};

// Handler interfaces, implemented by components (game behaviours included). The event system
// looks for them on the object under the pointer and then up through its parents; only active,
// enabled components take events.
class IPointerDownHandler {
public:
    virtual ~IPointerDownHandler() = default;
    virtual void OnPointerDown(const PointerEventData& pointer) = 0;
};

// Sent to the object that took the press, wherever the pointer is released.
class IPointerUpHandler {
public:
    virtual ~IPointerUpHandler() = default;
    virtual void OnPointerUp(const PointerEventData& pointer) = 0;
};

// Sent when the pointer is released over the object that took the press, unless a drag of
// another object took the press over.
class IPointerClickHandler {
public:
    virtual ~IPointerClickHandler() = default;
    virtual void OnPointerClick(const PointerEventData& pointer) = 0;
};

// A drag begins once a held pointer has moved the drag threshold from where it was pressed.
class IBeginDragHandler {
public:
    virtual ~IBeginDragHandler() = default;
    virtual void OnBeginDrag(const PointerEventData& pointer) = 0;
};

class IDragHandler {
public:
    virtual ~IDragHandler() = default;
    virtual void OnDrag(const PointerEventData& pointer) = 0;
};

class IEndDragHandler {
public:
    virtual ~IEndDragHandler() = default;
    virtual void OnEndDrag(const PointerEventData& pointer) = 0;
};

// A press selects the nearest object with this interface under the pointer (and deselects the
// previous one); a press on nothing selectable clears the selection.
class ISelectHandler {
public:
    virtual ~ISelectHandler() = default;
    virtual void OnSelect() = 0;
    virtual void OnDeselect() = 0;
};

// Typing delivered to the selected object (the window's keyboard, the on-screen keyboard).
class ITextInputHandler {
public:
    virtual ~ITextInputHandler() = default;
    virtual void OnTextInput(std::string_view utf8) = 0;
    virtual void OnBackspace() = 0;
    virtual void OnSubmit() = 0;
};

} // namespace engine
