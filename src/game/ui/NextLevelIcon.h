#pragma once

namespace engine {
class Image;
}

namespace game {

// Puts the picture of the bonus level that an offer would load on `image`. Without a loader or
// an icon the image keeps what it shows, and the log names the image.
void ShowNextLevelIcon(engine::Image& image);

} // namespace game
