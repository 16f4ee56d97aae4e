/*
 * Collects pointer and wheel reports as they arrive and turns them into the state of one frame.
 * Between samples new reports touch only the pending members, so what the getters return holds
 * still.
 */
#include "engine/input/Input.h"

#include "engine/render/Camera.h"

namespace engine {

void Input::SetPointer(bool down, glm::vec2 pixel) { pending_.push_back(PointerChange{down, pixel}); }

void Input::AddWheel(float notches) { pendingWheel_ += notches; }

void Input::Reset()
{
    pending_.clear();
    pendingWheel_ = wheel_ = 0.0f;
    changes_.clear();
    held_ = began_ = down_ = ended_ = false;
    position_ = delta_ = glm::vec2(0.0f);
}

void Input::Sample()
{
    changes_.swap(pending_);
    pending_.clear();
    wheel_ = pendingWheel_;
    pendingWheel_ = 0.0f;
    began_ = false;
    ended_ = false;
    const glm::vec2 previous = position_;
    for (const PointerChange& change : changes_) {
        if (change.down && !held_)
            began_ = true;
        else if (!change.down && held_)
            ended_ = true;
        held_ = change.down;
        position_ = change.position;
    }
    // A press and its release in one batch leave held_ false but began_ true, so the touch still
    // counts as down.
    down_ = held_ || began_;
    delta_ = down_ && !began_ ? position_ - previous : glm::vec2(0.0f);
}

glm::vec2 Input::touchViewportPosition(const Camera& camera) { return camera.ScreenToViewportPoint(position_); }

} // namespace engine
