#include "render/Overlays.h"

#include <cmath>

#include <fmt/format.h>
#include <imgui.h>

#include "platform/Services.h"

namespace render {

namespace {

// The layout is drawn for a 540 x 960 portrait screen and scaled to the real one.
constexpr glm::vec2 kReferenceSize{540.0f, 960.0f};

ImVec2 Im(glm::vec2 v) { return {v.x, v.y}; }

void CenteredText(ImDrawList& drawList, ImFont* font, float size, glm::vec2 center, ImU32 color, const std::string& text)
{
    // The huge wrap limit keeps the text from being broken while it is measured; half the measured
    // size then moves it from its top-left corner to its centre.
    const ImVec2 extent = font->CalcTextSizeA(size, 1e9f, 0.0f, text.c_str());
    drawList.AddText(font, size, ImVec2(center.x - extent.x * 0.5f, center.y - extent.y * 0.5f), color, text.c_str());
}

// Rounds up, so 4.2 seconds shows 5 and the count reads 1, not 0, during the last second.
std::string Countdown(double seconds) { return fmt::format("{}", static_cast<int>(std::ceil(seconds))); }

} // namespace

void Overlays::Draw(ImDrawList& drawList, ImFont* font, glm::vec2 screenSize)
{
    // Must come before the screens are drawn: AddButton takes the current length of the list as
    // the index of the button it adds.
    buttons_.clear();
    // The smaller ratio wins, so the layout fits both ways: 1080 x 2400 gives min(2, 2.5) = 2, and
    // the spare height stays empty.
    const float scale = std::min(screenSize.x / kReferenceSize.x, screenSize.y / kReferenceSize.y);
    DrawBanner(drawList, font, screenSize, scale);
    // Each full-screen method below sets this again if its service has something to show. The
    // banner does not, so the game keeps the pointer under it.
    blocking_ = false;
    DrawPublisherScreen(drawList, font, screenSize, scale);
    DrawReview(drawList, font, screenSize, scale);
    DrawAd(drawList, font, screenSize, scale);
    // With no screen left a remembered press is dropped; otherwise its index could match a button
    // of the next screen to appear.
    if (!blocking_)
        pressed_ = -1;
}

bool Overlays::OnPointer(bool down, glm::vec2 topLeftPixel)
{
    if (!blocking_)
        return false;
    if (down) {
        pressed_ = -1;
        // There is no break, so where buttons overlap the last one added, which is drawn on top,
        // gets the press. Each report with the pointer down searches again, so sliding off a
        // button lets go of it.
        for (std::size_t i = 0; i < buttons_.size(); ++i)
            if (buttons_[i].Contains(topLeftPixel))
                pressed_ = static_cast<int>(i);
        return true;
    }
    // A release ends a press; the button acts only when the finger is still on it.
    if (pressed_ >= 0 && static_cast<std::size_t>(pressed_) < buttons_.size() && buttons_[static_cast<std::size_t>(pressed_)].Contains(topLeftPixel)) {
        // The callback is copied and pressed_ reset before the call, so the running function does
        // not depend on buttons_ or on the press it came from.
        const auto press = buttons_[static_cast<std::size_t>(pressed_)].press;
        pressed_ = -1;
        press();
    }
    return true;
}

bool Overlays::Back()
{
    // Each full-screen placeholder has one button and the topmost is drawn last.
    if (!blocking_ || buttons_.empty())
        return false;
    // A pointer press under way is forgotten, so letting go afterwards does not press a button a
    // second time.
    pressed_ = -1;
    const auto press = buttons_.back().press;
    press();
    return true;
}

void Overlays::DrawAd(ImDrawList& drawList, ImFont* font, glm::vec2 size, float scale)
{
    const std::optional<platform::AdScreen> ad = platform::Services::Ads().CurrentAd();
    if (!ad)
        return;
    blocking_ = true;
    // Fully opaque, unlike the review prompt's dimming layer: nothing drawn earlier shows through
    // an ad.
    drawList.AddRectFilled(ImVec2(0, 0), Im(size), IM_COL32(12, 14, 24, 255));
    const bool rewarded = ad->kind == platform::AdKind::RewardedVideo;
    const glm::vec2 center = size * 0.5f;
    drawList.AddRectFilled(Im(center - glm::vec2(200, 120) * scale), Im(center + glm::vec2(200, 120) * scale), IM_COL32(40, 90, 200, 255),
                           18.0f * scale);
    CenteredText(drawList, font, 34.0f * scale, center - glm::vec2(0, 40) * scale, IM_COL32_WHITE, rewarded ? "Rewarded video" : "Advertisement");
    if (rewarded && !ad->placement.empty())
        CenteredText(drawList, font, 22.0f * scale, center + glm::vec2(0, 10) * scale, IM_COL32(210, 220, 255, 255), ad->placement);
    // The count runs while time remains; at zero the text changes but the screen stays until its
    // service stops reporting it.
    const std::string status = ad->remainingSeconds > 0
                                   ? (rewarded ? "Reward in " : "Ends in ") + Countdown(ad->remainingSeconds)
                                   : (rewarded ? std::string("Reward earned") : std::string("Ad over"));
    CenteredText(drawList, font, 26.0f * scale, center + glm::vec2(0, 60) * scale, IM_COL32(255, 230, 120, 255), status);
    // The close button is always there: closing a rewarded video early forfeits the reward.
    const glm::vec2 closeCenter{size.x - 44.0f * scale, 44.0f * scale};
    // The extent is half the button's size, so at scale 1 this is a 60 x 60 box around a point 44
    // pixels in from the top and right edges.
    AddButton(drawList, font, closeCenter, glm::vec2(30, 30) * scale, "X", scale, [] { platform::Services::Ads().CloseCurrentAd(); });
}

void Overlays::DrawReview(ImDrawList& drawList, ImFont* font, glm::vec2 size, float scale)
{
    const std::optional<platform::ReviewPrompt> prompt = platform::Services::Review().CurrentPrompt();
    if (!prompt)
        return;
    blocking_ = true;
    // Half-transparent black, so the game stays visible but dimmed around the white card.
    drawList.AddRectFilled(ImVec2(0, 0), Im(size), IM_COL32(0, 0, 0, 150));
    // Offsets from the centre are in layout units times scale. Y grows downwards here, so
    // subtracting moves a line of text up.
    const glm::vec2 center = size * 0.5f;
    drawList.AddRectFilled(Im(center - glm::vec2(220, 140) * scale), Im(center + glm::vec2(220, 140) * scale), IM_COL32(250, 250, 250, 255),
                           16.0f * scale);
    CenteredText(drawList, font, 30.0f * scale, center - glm::vec2(0, 85) * scale, IM_COL32(20, 20, 30, 255), "Enjoying the game?");
    CenteredText(drawList, font, 20.0f * scale, center - glm::vec2(0, 45) * scale, IM_COL32(90, 90, 100, 255), "Rate it in the store");
    const std::string stars = "\xE2\x98\x85\xE2\x98\x85\xE2\x98\x85\xE2\x98\x85\xE2\x98\x85";
    CenteredText(drawList, font, 44.0f * scale, center + glm::vec2(0, 5) * scale, IM_COL32(255, 190, 30, 255), stars);
    if (prompt->remainingSeconds > 0)
        CenteredText(drawList, font, 18.0f * scale, center + glm::vec2(0, 50) * scale, IM_COL32(120, 120, 130, 255),
                     "Closes in " + Countdown(prompt->remainingSeconds));
    AddButton(drawList, font, center + glm::vec2(0, 95) * scale, glm::vec2(90, 26) * scale, "Not now", scale,
              [] { platform::Services::Review().ClosePrompt(); });
}

void Overlays::DrawPublisherScreen(ImDrawList& drawList, ImFont* font, glm::vec2 size, float scale)
{
    const std::optional<platform::PublisherScreen> screen = platform::Services::Publisher().CurrentScreen();
    if (!screen)
        return;
    blocking_ = true;
    drawList.AddRectFilled(ImVec2(0, 0), Im(size), IM_COL32(245, 245, 240, 255));
    const glm::vec2 center = size * 0.5f;
    std::string title;
    switch (screen->kind) {
    case platform::PublisherScreen::Kind::Privacy: title = "Privacy"; break;
    case platform::PublisherScreen::Kind::LevelCompleted: title = "Level completed"; break;
    case platform::PublisherScreen::Kind::LevelFailed: title = "Level failed"; break;
    }
    CenteredText(drawList, font, 38.0f * scale, center - glm::vec2(0, 200) * scale, IM_COL32(20, 20, 30, 255), title);
    // The privacy screen shows a fixed text and ignores the detail that the service sends.
    const std::string detail = screen->kind == platform::PublisherScreen::Kind::Privacy
                                   ? std::string("How we use your data: placeholder text")
                                   : screen->detail;
    CenteredText(drawList, font, 22.0f * scale, center - glm::vec2(0, 130) * scale, IM_COL32(70, 70, 80, 255), detail);
    if (screen->remainingSeconds > 0)
        CenteredText(drawList, font, 20.0f * scale, center + glm::vec2(0, 40) * scale, IM_COL32(120, 120, 130, 255),
                     "Continues in " + Countdown(screen->remainingSeconds));
    AddButton(drawList, font, center + glm::vec2(0, 140) * scale, glm::vec2(110, 30) * scale,
              screen->kind == platform::PublisherScreen::Kind::Privacy ? "Close" : "Continue", scale,
              [] { platform::Services::Publisher().CloseCurrentScreen(); });
}

void Overlays::DrawBanner(ImDrawList& drawList, ImFont* font, glm::vec2 size, float scale) const
{
    if (!platform::Services::Ads().IsBannerVisible())
        return;
    const float height = 50.0f * scale;
    // In layout units the strip is 320 * 1.5 = 480 wide, so on a 540 x 960 screen it runs from x =
    // 30 to x = 510 along the bottom 50 pixels.
    const float width = std::min(size.x, 320.0f * scale * 1.5f);
    const glm::vec2 min{(size.x - width) * 0.5f, size.y - height};
    drawList.AddRectFilled(Im(min), Im(min + glm::vec2(width, height)), IM_COL32(250, 250, 250, 235));
    drawList.AddRect(Im(min), Im(min + glm::vec2(width, height)), IM_COL32(40, 90, 200, 255), 0.0f, 0, 2.0f * scale);
    CenteredText(drawList, font, 20.0f * scale, min + glm::vec2(width, height) * 0.5f, IM_COL32(40, 90, 200, 255), "Banner ad");
}

void Overlays::AddButton(ImDrawList& drawList, ImFont* font, glm::vec2 center, glm::vec2 extent, const std::string& label, float scale,
                         std::function<void()> press)
{
    // The button is not in the list yet, so the list's length is the index it is about to get. The
    // held look therefore relies on the screens adding their buttons in the same order from one
    // frame to the next.
    const bool held = pressed_ == static_cast<int>(buttons_.size());
    drawList.AddRectFilled(Im(center - extent), Im(center + extent), held ? IM_COL32(60, 60, 70, 255) : IM_COL32(30, 30, 40, 230), 10.0f * scale);
    CenteredText(drawList, font, 22.0f * scale, center, IM_COL32_WHITE, label);
    // Stored in the same pixels it was drawn in, so the touch area matches the picture exactly.
    buttons_.push_back({center - extent, center + extent, std::move(press)});
}

} // namespace render
