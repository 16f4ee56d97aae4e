#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <string>

namespace render {

struct FrontEndOptions {
    int width = 540; // window points; portrait by default
    int height = 960;
    bool sound = true;
    bool vsync = true; // off for screenshots and timing runs
    // Off when something else (the bot) is the finger: the mouse then touches nothing.
    bool mouseTouches = true;
    // The digit keys 0..9 of the main row and the keypad, as a desktop convenience.
    std::function<void(int digit)> onDigitKey;
    // A developer tool drawn with Dear ImGui over everything while shown (the inspector); F1
    // shows and hides it. While shown, the mouse and the keys it asks for go to it, not the game.
    std::function<void()> drawTool;
    bool toolShown = false;
};

// The windowed front end: an SDL2 window with an OpenGL 3.3 core context that shows the running
// scene, its canvases and effects and the services' placeholders; the mouse is the primary
// touch and the mixer's sound goes to the audio device.
//
// The scene is drawn in the engine's Render phase of every Engine::Frame (after the late
// callbacks, before end-of-frame waits and deferred destruction), into the back buffer; Present
// shows it. Drawing only reads the scene; the front end's only writes are the input it reports,
// the screen size, and the services' close buttons the player presses.
class FrontEnd {
public:
    // Nothing, with `error` saying why, when there is no display or no OpenGL 3.3.
    [[nodiscard]] static std::unique_ptr<FrontEnd> Open(const FrontEndOptions& options, std::string& error);
    ~FrontEnd();
    FrontEnd(const FrontEnd&) = delete;
    FrontEnd& operator=(const FrontEnd&) = delete;

    // Takes the window's events: mouse to touch, size changes to the screen. False once the
    // player closed the window or quit with Ctrl+Q, or with Esc while no service screen and no
    // window of the game was up (Esc closes those first, like a phone's back button).
    [[nodiscard]] bool PumpEvents();
    // Shows the frame drawn during the last Engine::Frame and tops up the sound.
    void Present();
    // Writes the frame drawn during the last Engine::Frame as a PNG; call before Present.
    [[nodiscard]] bool SaveScreenshot(const std::filesystem::path& file) const;

    // The drawable size in pixels.
    [[nodiscard]] int pixelWidth() const;
    [[nodiscard]] int pixelHeight() const;
    [[nodiscard]] const std::string& rendererName() const;

    struct Impl;

private:
    explicit FrontEnd(std::unique_ptr<Impl> impl);
    std::unique_ptr<Impl> impl_;
};

} // namespace render
