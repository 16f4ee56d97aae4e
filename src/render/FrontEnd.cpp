/*
 * Opens the SDL window with its OpenGL context, draws each frame into it and turns its events into
 * input for the engine. Open builds everything in order of dependence and registers Impl::Draw for
 * the engine's render phase, so the engine, not the caller, triggers the drawing. A frame
 * therefore runs as PumpEvents, the engine's frame, an optional SaveScreenshot, then Present.
 * Mouse and keys are offered to the developer tool first while it is shown, and what it leaves
 * goes to the overlays' router, the event system or the digit callback. The pixel size kept in
 * Impl is shared by drawing, pointer conversion and screenshots.
 */
#include "render/FrontEnd.h"

#include <algorithm>
#include <string_view>
#include <vector>

#include <SDL.h>
#include <epoxy/gl.h>
#include <imgui.h>
#include <backends/imgui_impl_opengl3.h>
#include <stb_image_write.h>

#include "engine/Engine.h"
#include "engine/core/Log.h"
#include "engine/data/Content.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/render/Screen.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/BackKey.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/InputField.h"
#include "engine/ui/UiAssets.h"
#include "render/AudioOut.h"
#include "render/Fonts.h"
#include "render/FrameMemory.h"
#include "render/Overlays.h"
#include "render/PointerRouter.h"
#include "render/SceneDrawer.h"
#include "render/TextureLibrary.h"
#include "render/UiDrawer.h"

namespace render {

namespace {

constexpr int kRequiredGlVersion = 33; // OpenGL 3.3 core

std::string NoDisplay(const char* reason)
{
    return std::string("no display to open a window on (") + reason + ")";
}

// Video drivers that make a window nobody sees. SDL falls back to them when no display answers,
// and the game would then play on for ever with no one to close it.
bool IsInvisibleDriver(std::string_view driver)
{
    return driver == "offscreen" || driver == "dummy" || driver == "evdev";
}

} // namespace

namespace {

// Digits typed into a text field are text, not shortcuts.
bool TypingIntoAField()
{
    const engine::GameObject* selected = engine::EventSystem::selected();
    return selected != nullptr && selected->GetComponent<engine::InputField>() != nullptr;
}

// KMOD_CTRL holds the bits of both Ctrl keys, so either one will do.
bool IsQuitKey(const SDL_Keysym& key) { return key.sym == SDLK_q && (key.mod & KMOD_CTRL) != 0; }

// Notches away from the user, whichever way the system's "natural scrolling" flips the report.
float WheelNotches(const SDL_MouseWheelEvent& wheel)
{
    const float notches = static_cast<float>(wheel.y);
    return wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -notches : notches;
}

} // namespace

// Holds all that Open builds. Open may give up at any step, so each handle or flag tells the
// destructor whether its step was reached, and dropping a half-built Impl undoes just what was
// done.
struct FrontEnd::Impl {
    SDL_Window* window = nullptr;
    SDL_GLContext context = nullptr;
    bool imgui = false;
    bool imguiRenderer = false;
    std::string rendererName;
    int width = 0;
    int height = 0;
    int renderHandler = -1;

    Fonts fonts;
    std::unique_ptr<TextureLibrary> textures;
    std::unique_ptr<SceneDrawer> scene;
    std::unique_ptr<UiDrawer> ui;
    // Has to stay declared before the router, which is constructed with a reference to it.
    Overlays overlays;
    PointerRouter router{overlays};
    bool lookupInstalled = false;
    // Stays null when the options turn sound off; Present checks for that.
    std::unique_ptr<AudioOut> audio;
    bool mouseTouches = true;
    std::function<void(int)> onDigitKey;
    std::function<void()> drawTool;
    // True only while drawTool is set, because Draw calls drawTool without a check and an empty
    // std::function throws.
    bool toolShown = false;

    ~Impl()
    {
        // The engine's handler and the asset lookup hold raw pointers into this object, so both
        // are taken away before anything they use is destroyed.
        if (renderHandler >= 0)
            engine::Engine::RemovePhaseHandler(renderHandler);
        if (lookupInstalled)
            engine::UiAssets::SetLookup(nullptr);
        // Members would otherwise be destroyed after this body, when the GL context is already
        // gone. Resetting them here, users before the textures they refer to, lets them release
        // their GL objects while the context still exists.
        audio.reset();
        ui.reset();
        scene.reset();
        textures.reset();
        if (imguiRenderer)
            ImGui_ImplOpenGL3_Shutdown();
        if (imgui)
            ImGui::DestroyContext();
        if (context != nullptr)
            SDL_GL_DeleteContext(context);
        if (window != nullptr)
            SDL_DestroyWindow(window);
        // Pairs with the SDL_InitSubSystem call in Open, which has succeeded whenever an Impl
        // exists.
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }

    void UpdateSize()
    {
        SDL_GL_GetDrawableSize(window, &width, &height);
        // A drawable without area counts as one pixel, so sizes and ratios worked out from it stay
        // above zero.
        width = std::max(width, 1);
        height = std::max(height, 1);
        // The engine is told only about real changes, as this runs at every Draw as well as on
        // size events.
        if (engine::Screen::width() != width || engine::Screen::height() != height)
            engine::Screen::SetSize(width, height);
    }

    // Window points to engine pixels: the drawable may be larger (high-DPI) and y runs up.
    glm::vec2 EnginePixel(int x, int y) const
    {
        int pointsWide = 1;
        int pointsHigh = 1;
        SDL_GetWindowSize(window, &pointsWide, &pointsHigh);
        // With a window of 540 x 960 points on a drawable of 1080 x 1920 pixels both factors are
        // 2, so the point (100, 200) becomes x = 200 and y = 1920 - 400 = 1520.
        const float sx = static_cast<float>(width) / static_cast<float>(std::max(pointsWide, 1));
        const float sy = static_cast<float>(height) / static_cast<float>(std::max(pointsHigh, 1));
        return {static_cast<float>(x) * sx, static_cast<float>(height) - static_cast<float>(y) * sy};
    }

    void Pointer(bool down, int x, int y)
    {
        if (mouseTouches)
            router.Report(down, EnginePixel(x, y), static_cast<float>(height));
    }
    void Key(SDL_Keycode key) const
    {
        if (!onDigitKey)
            return;
        // SDL numbers the keypad from 1 to 9 with 0 after the 9, unlike the main row. Keypad 3
        // therefore gives 3 - 1 + 1 = 3, and keypad 0 needs a case of its own.
        if (key >= SDLK_0 && key <= SDLK_9)
            onDigitKey(static_cast<int>(key - SDLK_0));
        else if (key >= SDLK_KP_1 && key <= SDLK_KP_9)
            onDigitKey(static_cast<int>(key - SDLK_KP_1) + 1);
        else if (key == SDLK_KP_0)
            onDigitKey(0);
    }

    // While the tool is shown ImGui sees the mouse in drawable pixels; the game gets what the
    // tool does not want.
    bool ToolTakesMouse(int x, int y, int button, bool down, bool pressOrRelease) const
    {
        // While the tool is hidden ImGui's mouse state is left alone and the event belongs to the
        // game.
        if (!toolShown)
            return false;
        const glm::vec2 pixel = EnginePixel(x, y);
        ImGuiIO& io = ImGui::GetIO();
        // ImGui's y runs down, so the engine's upward y is turned over again: 1520 in a drawable
        // 1920 high becomes 400.
        io.MousePos = ImVec2(pixel.x, static_cast<float>(height) - pixel.y);
        if (pressOrRelease && button == SDL_BUTTON_LEFT)
            io.MouseDown[0] = down;
        // ImGui works this out when a frame starts, so the answer reflects the tool's windows as
        // of the last frame drawn.
        return io.WantCaptureMouse;
    }
    bool ToolTakesKey(SDL_Keycode key, bool down) const
    {
        // Keys are taken only while a text field of the tool is being edited. From then on every
        // key counts as taken, listed below or not, so that typing there cannot trigger the game's
        // shortcuts.
        if (!toolShown || !ImGui::GetIO().WantTextInput)
            return false;
        static constexpr std::pair<SDL_Keycode, ImGuiKey> kKeys[] = {
            {SDLK_BACKSPACE, ImGuiKey_Backspace}, {SDLK_DELETE, ImGuiKey_Delete}, {SDLK_RETURN, ImGuiKey_Enter}, {SDLK_KP_ENTER, ImGuiKey_KeyPadEnter},
            {SDLK_LEFT, ImGuiKey_LeftArrow},      {SDLK_RIGHT, ImGuiKey_RightArrow}, {SDLK_HOME, ImGuiKey_Home},  {SDLK_END, ImGuiKey_End},
            {SDLK_TAB, ImGuiKey_Tab}};
        ImGuiIO& io = ImGui::GetIO();
        for (const auto& [sdl, imgui] : kKeys)
            if (sdl == key) {
                io.KeyMap[imgui] = imgui; // the key's own number is its place in KeysDown
                io.KeysDown[imgui] = down;
            }
        return true;
    }

    void Draw()
    {
        // The size is read again before drawing, so the scene, the canvases and ImGui all use the
        // same dimensions within a frame.
        UpdateSize();
        scene->Draw(width, height, engine::Time::unscaledTime());

        ImGuiIO& io = ImGui::GetIO();
        // ImGui is given pixels instead of window points, hence the framebuffer scale of 1. Mouse
        // positions have to be converted to pixels to match.
        io.DisplaySize = ImVec2(static_cast<float>(width), static_cast<float>(height));
        io.DisplayFramebufferScale = ImVec2(1.0f, 1.0f);
        // ImGui requires a time step above zero, and the engine's may be zero, for instance before
        // time has advanced.
        io.DeltaTime = std::max(engine::Time::unscaledDeltaTime(), 1e-4f);
        ImGui_ImplOpenGL3_NewFrame();
        ImGui::NewFrame();
        // The canvases are drawn into the background list (under nothing ImGui owns), the
        // service placeholders into the foreground list over them.
        ui->Draw(*ImGui::GetBackgroundDrawList(), glm::vec2(width, height));
        AddShopHandsPass(*ImGui::GetBackgroundDrawList());
        ui->DrawServiceMarkers(*ImGui::GetBackgroundDrawList(), glm::vec2(width, height));
        overlays.Draw(*ImGui::GetForegroundDrawList(), fonts.main(), glm::vec2(width, height));
        if (toolShown)
            drawTool();
        ImGui::Render();
        ImGui_ImplOpenGL3_RenderDrawData(ImGui::GetDrawData());
    }

    // The shop's hands preview is the picture inside the shop's card: over the canvases, under
    // the service placeholders and the tool windows, so it is drawn from within the draw list.
    void AddShopHandsPass(ImDrawList& drawList)
    {
        // The call is only recorded here and runs later, inside RenderDrawData, when the canvases
        // before it have been drawn. ImGui takes a plain function pointer, so the lambda cannot
        // capture and the drawer travels as user data.
        drawList.AddCallback([](const ImDrawList*, const ImDrawCmd* command) {
            static_cast<SceneDrawer*>(command->UserCallbackData)->DrawShopHands(engine::Time::unscaledTime());
        }, scene.get());
        // The scene drawing changes GL state that ImGui set up for its own triangles; this makes
        // the backend set it again before the next draw command.
        drawList.AddCallback(ImDrawCallback_ResetRenderState, nullptr);
    }
};

std::unique_ptr<FrontEnd> FrontEnd::Open(const FrontEndOptions& options, std::string& error)
{
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        error = NoDisplay(SDL_GetError());
        return nullptr;
    }
    const char* driver = SDL_GetCurrentVideoDriver();
    if (driver == nullptr || IsInvisibleDriver(driver)) {
        error = NoDisplay(driver == nullptr ? "no video driver" : (std::string("only the invisible '") + driver + "' video driver").c_str());
        // No Impl exists yet to do this in its destructor. From here on a plain return is enough
        // to clean up.
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return nullptr;
    }
    auto impl = std::make_unique<Impl>();
    KeepFrameMemory();
    // SDL reads these attributes when it makes the window and context, so they have to be set
    // before both.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    impl->window = SDL_CreateWindow("Spellhands", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, options.width, options.height,
                                    SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (impl->window == nullptr) {
        error = std::string("no window with OpenGL could be made (") + SDL_GetError() + ")";
        return nullptr;
    }
    impl->context = SDL_GL_CreateContext(impl->window);
    if (impl->context == nullptr) {
        error = std::string("no OpenGL 3.3 core context (") + SDL_GetError() + ")";
        return nullptr;
    }
    // epoxy gives the version as major times ten plus minor: 3.1 arrives as 31, is refused, and is
    // split back into 3 and 1 for the message.
    if (epoxy_gl_version() < kRequiredGlVersion) {
        error = "OpenGL 3.3 is needed, the display offers " + std::to_string(epoxy_gl_version() / 10) + "." +
                std::to_string(epoxy_gl_version() % 10);
        return nullptr;
    }
    SDL_GL_SetSwapInterval(options.vsync ? 1 : 0);
    impl->rendererName = reinterpret_cast<const char*>(glGetString(GL_RENDERER));

    IMGUI_CHECKVERSION();
    ImGui::CreateContext();
    impl->imgui = true;
    // Without file names ImGui keeps its window layout and log off the disk.
    ImGui::GetIO().IniFilename = nullptr;
    ImGui::GetIO().LogFilename = nullptr;
    // Needs the ImGui context made above, and has to come before the UiDrawer, which is handed the
    // main font.
    impl->fonts.Load();
    if (!ImGui_ImplOpenGL3_Init("#version 330 core")) {
        error = "the 2D renderer could not start on this OpenGL";
        return nullptr;
    }
    impl->imguiRenderer = true;

    impl->textures = std::make_unique<TextureLibrary>();
    impl->scene = std::make_unique<SceneDrawer>(*impl->textures);
    impl->ui = std::make_unique<UiDrawer>(*impl->textures, impl->fonts.main());
    // Sprites are the recipes the library painted; fonts stay files under content/.
    TextureLibrary* textures = impl->textures.get();
    // The lookup keeps a raw pointer to the library, which is why the destructor removes it before
    // the library goes.
    engine::UiAssets::SetLookup([textures](engine::UiAssetKind kind, const std::string& name) {
        if (kind == engine::UiAssetKind::Sprite)
            return textures->HasRecipe(name);
        const auto file = engine::Content::Resolve(name);
        std::error_code error;
        return file.has_value() && std::filesystem::is_regular_file(*file, error);
    });
    impl->lookupInstalled = true;
    if (options.sound)
        impl->audio = std::make_unique<AudioOut>();
    impl->mouseTouches = options.mouseTouches;
    impl->onDigitKey = options.onDigitKey;
    impl->drawTool = options.drawTool;
    impl->toolShown = options.toolShown && options.drawTool;
    impl->UpdateSize();
    Impl* drawing = impl.get();
    // The raw pointer stays good when the unique_ptr moves into the FrontEnd, since the Impl
    // itself does not move on the heap.
    impl->renderHandler = engine::Engine::AddPhaseHandler(engine::FramePhase::Render, [drawing] { drawing->Draw(); });
    engine::Log::Info("Window {} x {} pixels on {}", impl->width, impl->height, impl->rendererName);
    return std::unique_ptr<FrontEnd>(new FrontEnd(std::move(impl)));
}

FrontEnd::FrontEnd(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}

// Defined here because the header only declares Impl, and unique_ptr needs the complete type to
// delete it.
FrontEnd::~FrontEnd() = default;

bool FrontEnd::PumpEvents()
{
    // Closing only clears this flag, so the events still queued are handled before the caller
    // hears of it.
    bool open = true;
    SDL_Event event;
    while (SDL_PollEvent(&event) != 0) {
        switch (event.type) {
        case SDL_QUIT: open = false; break;
        case SDL_WINDOWEVENT:
            if (event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED)
                impl_->UpdateSize();
            else if (event.window.event == SDL_WINDOWEVENT_CLOSE)
                open = false;
            break;
        case SDL_MOUSEBUTTONDOWN:
            if (impl_->ToolTakesMouse(event.button.x, event.button.y, event.button.button, true, true))
                break;
            if (event.button.button == SDL_BUTTON_LEFT)
                impl_->Pointer(true, event.button.x, event.button.y);
            break;
        case SDL_MOUSEBUTTONUP:
            // A release always reaches the game too, so that a touch begun there ends there.
            impl_->ToolTakesMouse(event.button.x, event.button.y, event.button.button, false, true);
            if (event.button.button == SDL_BUTTON_LEFT)
                impl_->Pointer(false, event.button.x, event.button.y);
            break;
        case SDL_MOUSEMOTION:
            // ToolTakesMouse is evaluated first so that ImGui sees every move. A touch already
            // held keeps following the mouse even over the tool's windows, so a drag begun in the
            // game is not cut off there.
            if (!impl_->ToolTakesMouse(event.motion.x, event.motion.y, 0, false, false) || impl_->router.held())
                impl_->Pointer(impl_->router.held(), event.motion.x, event.motion.y);
            break;
        case SDL_MOUSEWHEEL:
            if (impl_->toolShown)
                ImGui::GetIO().MouseWheel += static_cast<float>(event.wheel.y);
            else if (impl_->mouseTouches)
                engine::Input::AddWheel(WheelNotches(event.wheel));
            break;
        case SDL_TEXTINPUT:
            if (impl_->toolShown && ImGui::GetIO().WantTextInput)
                ImGui::GetIO().AddInputCharactersUTF8(event.text.text);
            else
                engine::EventSystem::SendText(event.text.text);
            break;
        // Only the tool needs releases; the game's keys act on the press.
        case SDL_KEYUP: impl_->ToolTakesKey(event.key.keysym.sym, false); break;
        case SDL_KEYDOWN:
            // Tested before the tool is offered the key, so F1 can hide the tool even while one of
            // its text fields is being edited. Ctrl+Q and Esc come later and do go to such a
            // field.
            if (event.key.keysym.sym == SDLK_F1 && impl_->drawTool)
                impl_->toolShown = !impl_->toolShown;
            else if (impl_->ToolTakesKey(event.key.keysym.sym, true))
                break;
            else if (IsQuitKey(event.key.keysym))
                open = false;
            else if (event.key.keysym.sym == SDLK_ESCAPE) {
                // Back, as on a phone: an open service screen first, then the game's topmost
                // window, then out of the game.
                if (!impl_->overlays.Back() && !engine::BackKey::Press())
                    open = false;
            } else if (event.key.keysym.sym == SDLK_BACKSPACE)
                engine::EventSystem::SendBackspace();
            else if (event.key.keysym.sym == SDLK_RETURN || event.key.keysym.sym == SDLK_KP_ENTER)
                engine::EventSystem::SendSubmit();
            else if (!TypingIntoAField())
                impl_->Key(event.key.keysym.sym);
            break;
        default: break;
        }
    }
    return open;
}

void FrontEnd::Present()
{
    // With vsync on, the swap may wait for the display. Sound is topped up once per call, so it
    // depends on Present being called regularly.
    SDL_GL_SwapWindow(impl_->window);
    if (impl_->audio)
        impl_->audio->Feed();
}

bool FrontEnd::SaveScreenshot(const std::filesystem::path& file) const
{
    const int width = impl_->width;
    const int height = impl_->height;
    std::vector<unsigned char> pixels(static_cast<std::size_t>(width) * height * 4);
    // The back buffer holds the finished frame only until the swap, after which its content is
    // undefined.
    glReadBuffer(GL_BACK);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    // GL reads bottom row first; a PNG starts at the top. The picture is opaque like the screen.
    std::vector<unsigned char> flipped(pixels.size());
    const std::size_t row = static_cast<std::size_t>(width) * 4;
    // Row 0 of the picture comes from the last row read: with a height of 960, y = 0 copies row
    // 959 and y = 959 copies row 0.
    for (int y = 0; y < height; ++y)
        std::copy_n(&pixels[static_cast<std::size_t>(height - 1 - y) * row], row, &flipped[static_cast<std::size_t>(y) * row]);
    // Blending leaves arbitrary alpha in the buffer, so every fourth byte, starting at index 3, is
    // made opaque.
    for (std::size_t i = 3; i < flipped.size(); i += 4)
        flipped[i] = 255;
    if (stbi_write_png(file.c_str(), width, height, 4, flipped.data(), static_cast<int>(row)) == 0) {
        engine::Log::Error("Screenshot: {} could not be written", file.string());
        return false;
    }
    engine::Log::Info("Screenshot: {} ({} x {})", file.string(), width, height);
    return true;
}

int FrontEnd::pixelWidth() const { return impl_->width; }
int FrontEnd::pixelHeight() const { return impl_->height; }
const std::string& FrontEnd::rendererName() const { return impl_->rendererName; }

} // namespace render
