#pragma once

namespace engine {
class Image;
}

namespace game {

// Puts the picture of the bonus level that an offer would load on `image`. Without a loader or
// an icon the image keeps what it shows, and the log names the image.
void ShowNextLevelIcon(engine::Image& image);

// Whether a bonus level may be offered here: the scene's loader has one, the shown level is not
// the first and the loaded level is no bonus level itself.
[[nodiscard]] bool BonusLevelOnOffer();

} // namespace game
