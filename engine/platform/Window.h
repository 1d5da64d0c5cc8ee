// The SDL2 window with its OpenGL 3.3 core context, and the event pump.
// Headless windows use SDL's offscreen video driver (EGL), so they render real frames
// without a display; nothing is shown and the size is whatever was asked for.
#pragma once

#include <SDL2/SDL.h>

#include <functional>
#include <memory>
#include <string>

namespace engine {

struct WindowSettings {
    std::string title = "Railwalk";
    int width = 1280;       // pixels
    int height = 720;       // pixels
    bool headless = false;  // offscreen driver, no display needed
    bool resizable = true;  // ignored when headless
};

class Window {
public:
    // Opens the window and makes its GL context current; null (with an error log) when
    // SDL, the window or a 3.3 core context cannot be had. A window larger than the
    // display's usable area is made smaller, keeping its shape; headless ones never are.
    static std::unique_ptr<Window> Create(const WindowSettings& settings);

    // The largest size of the same shape as width x height that fits in bounds (unchanged
    // when it fits already).
    static SDL_Point FitInside(int width, int height, SDL_Point bounds);
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    // Delivers every pending SDL event to OnEvent, in arrival order. A quit request is
    // delivered too and also remembered in QuitRequested.
    void PumpEvents();
    void SwapBuffers();

    // Asks for a new size (the full-screen resolution change on desktop resizes the window).
    void SetSize(int width, int height);
    // 0 off, 1 every vertical blank, n every n-th; false when the driver refuses.
    bool SetSwapInterval(int interval);

    int Width() const;   // drawable size in pixels
    SDL_Point WindowSize() const;  // size in the desktop's units (smaller than drawable on HiDPI)
    int Height() const;
    bool IsHeadless() const { return headless; }
    bool QuitRequested() const { return quitRequested; }
    const std::string& RendererName() const { return rendererName; }  // GL_RENDERER
    SDL_Window* Handle() const { return window; }

    std::function<void(const SDL_Event&)> OnEvent;

private:
    Window() = default;
    bool Open(const WindowSettings& settings);

    SDL_Window* window = nullptr;
    SDL_GLContext context = nullptr;
    bool headless = false;
    bool videoInitialised = false;
    bool quitRequested = false;
    std::string rendererName;
};

}  // namespace engine
