#include "engine/ui/BackKey.h"

#include <algorithm>
#include <optional>

#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"

namespace engine {

namespace {

struct Entry {
    Ref<GameObject> window;
    std::vector<Ref<Button>> declines;
};

std::vector<Entry>& Entries()
{
    static std::vector<Entry> entries;
    return entries;
}

// Where the window is drawn among the open ones: the index of the last graphic of the screen
// inside it, counted from the top; windows that draw nothing come after every drawn one.
std::size_t DepthFromTop(const GameObject& window)
{
    std::size_t depth = 0;
    const std::vector<Canvas*>& canvases = Canvas::All();
    for (auto canvas = canvases.rbegin(); canvas != canvases.rend(); ++canvas) {
        const std::vector<Graphic*> graphics = (*canvas)->Graphics();
        for (auto graphic = graphics.rbegin(); graphic != graphics.rend(); ++graphic, ++depth)
            if ((*graphic)->gameObject().transform().IsChildOf(window.transform()))
                return depth;
    }
    return static_cast<std::size_t>(-1);
}

void PressFirstShown(const Entry& entry)
{
    for (const Ref<Button>& decline : entry.declines) {
        Button* button = decline.Get();
        if (button != nullptr && button->gameObject().activeInHierarchy() && button->Press())
            return;
    }
}

} // namespace

void BackKey::Add(const Ref<GameObject>& window, std::vector<Ref<Button>> declines)
{
    // Scene after scene may pass without a back press: the windows gone are dropped here too.
    std::erase_if(Entries(), [](const Entry& entry) { return entry.window.Get() == nullptr; });
    if (window.Get() != nullptr)
        Entries().push_back({window, std::move(declines)});
}

bool BackKey::Press()
{
    std::vector<Entry>& entries = Entries();
    std::erase_if(entries, [](const Entry& entry) { return entry.window.Get() == nullptr; });
    // The press may open or close windows and add entries: it acts on a copy of the chosen one.
    std::optional<Entry> topmost;
    std::size_t topmostDepth = 0;
    // Among windows that draw nothing, the one added last is taken for the topmost.
    for (auto entry = entries.rbegin(); entry != entries.rend(); ++entry) {
        const GameObject& window = *entry->window.Get();
        if (!window.activeInHierarchy())
            continue;
        const std::size_t depth = DepthFromTop(window);
        if (!topmost || depth < topmostDepth) {
            topmost = *entry;
            topmostDepth = depth;
        }
    }
    if (!topmost)
        return false;
    PressFirstShown(*topmost);
    return true;
}

void BackKey::Reset() { Entries().clear(); }

} // namespace engine
