/*
 * Turns the frame's pointer reports into calls on UI event handlers. Process passes each report to
 * Press, Move or Release according to held_, and these share pointer_, which records the position,
 * the owner of the press and the drag target from one report to the next. Targets are found by
 * raycast, UI first and then the 3D world, and then by searching up the parents for a handler.
 * Objects are kept as Ref handles between steps because a handler may destroy them. Text input
 * takes a separate path, straight to the selected object.
 */
#include "engine/ui/EventSystem.h"

#include <string>
#include <vector>

#include "engine/core/StackTrace.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"

namespace engine {

namespace {

// Built on the first call, so a raycaster can be installed during static initialisation whatever
// order the files initialise in.
EventSystem::WorldRaycaster& World()
{
    static EventSystem::WorldRaycaster raycaster;
    return raycaster;
}

// Handler types are plain interfaces, so the enabled state is reached by a cross-cast to
// Component. A switched-off handler does not count, and the search goes on to the parents.
template <typename Handler>
bool HasHandler(const GameObject& object)
{
    for (Handler* handler : object.GetComponents<Handler>())
        if (const auto* component = dynamic_cast<const Component*>(handler); component != nullptr && component->isActiveAndEnabled())
            return true;
    return false;
}

// The object, or its nearest ancestor, with an active handler of this kind.
template <typename Handler>
GameObject* FindHandlerObject(GameObject* start)
{
    for (GameObject* object = start; object != nullptr; object = object->parent())
        if (HasHandler<Handler>(*object))
            return object;
    return nullptr;
}

// Calls every active handler of this kind on `object`. Handlers are held by handle, since one
// may destroy another; one that throws is logged and the others still run.
template <typename Handler, typename Call>
void Execute(GameObject* object, Call call)
{
    if (object == nullptr)
        return;
    std::vector<Ref<Handler>> handlers;
    for (Handler* handler : object->GetComponents<Handler>())
        handlers.emplace_back(handler);
    // Copied before any call, since a handler may destroy the object whose name the log would
    // need.
    const std::string where = "a UI event handler of '" + object->name() + "'";
    for (const Ref<Handler>& ref : handlers) {
        // Resolved and checked again on each turn: a handler destroyed or switched off by an
        // earlier one is skipped, as the cast of a null pointer gives null.
        Handler* handler = ref.Get();
        const auto* component = dynamic_cast<const Component*>(handler);
        if (component == nullptr || !component->isActiveAndEnabled())
            continue;
        try {
            call(*handler);
        } catch (...) {
            LogCurrentException(where);
        }
    }
}

} // namespace

void EventSystem::SetWorldRaycaster(WorldRaycaster raycaster) { World() = std::move(raycaster); }

GameObject* EventSystem::RaycastUI(glm::vec2 pixel)
{
    const std::vector<Canvas*>& canvases = Canvas::All();
    // Canvases and their graphics are both listed in drawing order, so walking each backwards
    // meets the topmost element first.
    for (auto canvas = canvases.rbegin(); canvas != canvases.rend(); ++canvas) {
        if ((*canvas)->raycaster() == nullptr)
            continue;
        // Kept for its capacity: every touch is looked up here, every frame.
        static std::vector<Graphic*> graphics;
        (*canvas)->Graphics(graphics);
        for (auto graphic = graphics.rbegin(); graphic != graphics.rend(); ++graphic)
            if ((*graphic)->IsRaycastHit(pixel))
                return &(*graphic)->gameObject();
    }
    return nullptr;
}

GameObject* EventSystem::Raycast(glm::vec2 pixel)
{
    // Any UI hit ends the search, even on an element without handlers, so UI shields the 3D
    // objects behind it.
    if (GameObject* element = RaycastUI(pixel))
        return element;
    const Camera* camera = Camera::main();
    if (camera == nullptr || !World())
        return nullptr;
    // A raycaster that throws counts as a miss, so the rest of the frame's reports are still
    // handled.
    try {
        return World()(camera->ScreenPointToRay(pixel));
    } catch (...) {
        LogCurrentException("the world raycaster of the UI events");
        return nullptr;
    }
}

bool EventSystem::IsPointerOverUI() { return RaycastUI(Input::touchPosition()) != nullptr; }

GameObject* EventSystem::selected() { return selected_.Get(); }

void EventSystem::SetSelected(GameObject* object)
{
    GameObject* previous = selected_.Get();
    if (previous == object)
        return;
    // Stored before the handlers run, so selected() already gives the new object inside
    // OnDeselect. The old object is told before the new one, and a null on either side is skipped
    // by Execute.
    selected_ = Ref<GameObject>(object);
    Execute<ISelectHandler>(previous, [](ISelectHandler& handler) { handler.OnDeselect(); });
    Execute<ISelectHandler>(object, [](ISelectHandler& handler) { handler.OnSelect(); });
}

void EventSystem::SendText(std::string_view utf8)
{
    Execute<ITextInputHandler>(selected_.Get(), [utf8](ITextInputHandler& handler) { handler.OnTextInput(utf8); });
}

void EventSystem::SendBackspace()
{
    Execute<ITextInputHandler>(selected_.Get(), [](ITextInputHandler& handler) { handler.OnBackspace(); });
}

void EventSystem::SendSubmit()
{
    Execute<ITextInputHandler>(selected_.Get(), [](ITextInputHandler& handler) { handler.OnSubmit(); });
}

void EventSystem::Process()
{
    for (const PointerChange& change : Input::frameChanges()) {
        // The reports down, down, up become Press, Move, Release. An up report with nothing held
        // only updates the position.
        if (change.down && !held_)
            Press(change.position);
        else if (change.down)
            Move(change.position);
        else if (held_)
            Release(change.position);
        else
            pointer_.position = change.position;
    }
}

// Runs no handlers: a held press gets no pointer-up and the selected object no OnDeselect. The
// drag threshold is kept.
void EventSystem::Reset()
{
    pointer_ = PointerEventData{};
    held_ = false;
    eligibleForClick_ = false;
    selected_ = Ref<GameObject>();
}

// Every target is found before any handler runs: handlers may destroy objects.
void EventSystem::Press(glm::vec2 pixel)
{
    held_ = true;
    eligibleForClick_ = true;
    // Starting from fresh data clears the delta and drag state of the previous press.
    pointer_ = PointerEventData{};
    pointer_.position = pointer_.pressPosition = pixel;
    GameObject* hit = Raycast(pixel);
    pointer_.hit = Ref<GameObject>(hit);
    const Ref<GameObject> select(FindHandlerObject<ISelectHandler>(hit));
    const Ref<GameObject> down(FindHandlerObject<IPointerDownHandler>(hit));
    // The down handler owns the press even when a click handler is nearer. With a click-only child
    // inside a parent that handles down, the parent owns the press, and a release on the child
    // finds a different click target and makes no click.
    pointer_.pointerPress = down ? down : Ref<GameObject>(FindHandlerObject<IPointerClickHandler>(hit));
    pointer_.pointerDrag = Ref<GameObject>(FindHandlerObject<IDragHandler>(hit));

    // Selection moves before pointer-down is sent. Pressing something without a select handler
    // passes null and so clears the selection.
    SetSelected(select.Get());
    Execute<IPointerDownHandler>(down.Get(), [](IPointerDownHandler& handler) { handler.OnPointerDown(pointer_); });
}

void EventSystem::Move(glm::vec2 pixel)
{
    // Must be taken before the position is overwritten; it covers the step since the last report,
    // not the whole drag.
    pointer_.delta = pixel - pointer_.position;
    pointer_.position = pixel;
    // Measured from the press point, not the last position. With a threshold of 10, a press at
    // (100, 100) moved to (106, 100) is 6 away and does nothing; going on to (106, 108) makes it
    // 10 and the drag begins.
    if (pointer_.pointerDrag && !pointer_.dragging && glm::distance(pixel, pointer_.pressPosition) >= dragThreshold_) {
        pointer_.dragging = true;
        Execute<IBeginDragHandler>(pointer_.pointerDrag.Get(), [](IBeginDragHandler& handler) { handler.OnBeginDrag(pointer_); });
        // When one object owns both press and drag, it keeps the press and can still be clicked
        // after the drag. Otherwise the press is cleared before its pointer-up runs, so Release
        // does not send a second one.
        if (pointer_.pointerPress && !(pointer_.pointerPress == pointer_.pointerDrag)) {
            const Ref<GameObject> released = pointer_.pointerPress;
            pointer_.pointerPress = Ref<GameObject>();
            eligibleForClick_ = false;
            Execute<IPointerUpHandler>(released.Get(), [](IPointerUpHandler& handler) { handler.OnPointerUp(pointer_); });
        }
    }
    // The report that begins a drag also delivers its first OnDrag.
    if (pointer_.dragging)
        Execute<IDragHandler>(pointer_.pointerDrag.Get(), [](IDragHandler& handler) { handler.OnDrag(pointer_); });
}

void EventSystem::Release(glm::vec2 pixel)
{
    // A release at a new position counts as a move first, so the drag gets its last step, or even
    // begins, before it ends.
    if (pixel != pointer_.position)
        Move(pixel);
    held_ = false;
    GameObject* hit = Raycast(pixel);
    pointer_.hit = Ref<GameObject>(hit);
    const Ref<GameObject> clickTarget(FindHandlerObject<IPointerClickHandler>(hit));
    // Targets and outcome are settled before any handler runs. The order is then pointer-up,
    // click, end of drag.
    const Ref<GameObject> press = pointer_.pointerPress;
    const Ref<GameObject> drag = pointer_.pointerDrag;
    const bool click = press && eligibleForClick_ && clickTarget == press;
    const bool endDrag = pointer_.dragging;

    Execute<IPointerUpHandler>(press.Get(), [](IPointerUpHandler& handler) { handler.OnPointerUp(pointer_); });
    if (click)
        Execute<IPointerClickHandler>(press.Get(), [](IPointerClickHandler& handler) { handler.OnPointerClick(pointer_); });
    if (endDrag)
        Execute<IEndDragHandler>(drag.Get(), [](IEndDragHandler& handler) { handler.OnEndDrag(pointer_); });
    // Cleared only after the handlers, which can still read the press, the drag target and the
    // dragging flag from the event data.
    pointer_.pointerPress = Ref<GameObject>();
    pointer_.pointerDrag = Ref<GameObject>();
    pointer_.dragging = false;
    eligibleForClick_ = false;
}

} // namespace engine
