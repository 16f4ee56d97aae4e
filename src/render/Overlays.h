#pragma once

#include <functional>
#include <string>
#include <vector>

#include <glm/glm.hpp>

struct ImDrawList;
struct ImFont;

namespace render {

// The placeholders of the outside services, drawn over everything: the ad network's full-screen
// ad (its kind, countdown and close button) and banner strip, the store's rating prompt, and the
// publisher SDK's own screens (the privacy screen, level reports). While a full-screen one is up
// it takes the pointer: the game under it is not touched, and releasing on its button closes it
// through the service, as the player would.
//
// Coordinates here are pixels from the top-left corner, as ImGui draws.
class Overlays {
public:
    // Draws what the services show now and remembers where its buttons are.
    void Draw(ImDrawList& drawList, ImFont* font, glm::vec2 screenSize);

    // Whether a full-screen placeholder is up (as of the last Draw).
    [[nodiscard]] bool blocking() const { return blocking_; }
    // A pointer report while blocking: true when it was used here (always, while blocking).
    bool OnPointer(bool down, glm::vec2 topLeftPixel);
    // The back key: presses the button of the topmost full-screen placeholder, as the phone's
    // back button closes it. False when none is up.
    bool Back();

    struct Button {
        glm::vec2 min;
        glm::vec2 max;
        std::function<void()> press;

        [[nodiscard]] bool Contains(glm::vec2 point) const
        {
            return point.x >= min.x && point.y >= min.y && point.x <= max.x && point.y <= max.y;
        }
    };
    [[nodiscard]] const std::vector<Button>& buttons() const { return buttons_; }

private:
    void DrawAd(ImDrawList& drawList, ImFont* font, glm::vec2 size, float scale);
    void DrawReview(ImDrawList& drawList, ImFont* font, glm::vec2 size, float scale);
    void DrawPublisherScreen(ImDrawList& drawList, ImFont* font, glm::vec2 size, float scale);
    void DrawBanner(ImDrawList& drawList, ImFont* font, glm::vec2 size, float scale) const;
    void AddButton(ImDrawList& drawList, ImFont* font, glm::vec2 center, glm::vec2 extent, const std::string& label, float scale,
                   std::function<void()> press);

    std::vector<Button> buttons_;
    bool blocking_ = false;
    int pressed_ = -1; // the button the pointer went down on
};

} // namespace render
