/*
 * Holds the checked setter for the static screen size and the event that announces its changes; a
 * refused or unchanged size raises nothing.
 */
#include "engine/render/Screen.h"

#include "engine/core/Log.h"

namespace engine {

void Screen::SetSize(int width, int height)
{
    if (width <= 0 || height <= 0) {
        Log::Error("Screen size {}x{} refused: both sides must be positive; keeping {}x{}", width, height, width_, height_);
        return;
    }
    if (width == width_ && height == height_)
        return;
    width_ = width;
    height_ = height;
    // Raised after both sides are stored, so listeners read the new size.
    resized().Raise();
}

Event<>& Screen::resized()
{
    static Event<> event;
    return event;
}

} // namespace engine
