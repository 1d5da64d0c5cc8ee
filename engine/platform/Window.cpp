// The SDL2 window with its OpenGL 3.3 core context, and the event pump.
#include "engine/platform/Window.h"

#include "engine/core/Log.h"

#include <epoxy/gl.h>

#include <algorithm>

namespace engine {

std::unique_ptr<Window> Window::Create(const WindowSettings& settings) {
    std::unique_ptr<Window> result(new Window());
    if (!result->Open(settings)) return nullptr;
    return result;
}

bool Window::Open(const WindowSettings& settings) {
    headless = settings.headless;
    // The hint only takes effect when the video subsystem starts, so it is set first; it
    // overrides SDL_VIDEODRIVER from the environment, since headless must never need a display.
    if (headless) SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "offscreen", SDL_HINT_OVERRIDE);
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        Log::Error("SDL video could not start: {0}", SDL_GetError());
        return false;
    }
    videoInitialised = true;
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 8);
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI;
    if (headless) flags |= SDL_WINDOW_HIDDEN;
    else if (settings.resizable) flags |= SDL_WINDOW_RESIZABLE;
    SDL_Point size{settings.width, settings.height};
    SDL_Rect usable{};
    if (!headless && SDL_GetDisplayUsableBounds(0, &usable) == 0 && usable.w > 0 && usable.h > 0)
        size = FitInside(size.x, size.y, {usable.w, usable.h});
    window = SDL_CreateWindow(settings.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, size.x, size.y, flags);
    if (window == nullptr) {
        Log::Error("Window could not be created: {0}", SDL_GetError());
        return false;
    }
    context = SDL_GL_CreateContext(window);
    if (context == nullptr) {
        Log::Error("OpenGL 3.3 core context could not be created: {0}", SDL_GetError());
        return false;
    }
    if (epoxy_gl_version() < 33) {
        Log::Error("OpenGL 3.3 is needed, the driver offers {0}", epoxy_gl_version());
        return false;
    }
    const auto* renderer = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    rendererName = renderer != nullptr ? renderer : "";
    // A window waits for the vertical blank where the driver offers it (the frame pacer caps
    // the rate either way); headless swaps must never wait.
    SetSwapInterval(headless ? 0 : 1);
    return true;
}

Window::~Window() {
    if (context != nullptr) SDL_GL_DeleteContext(context);
    if (window != nullptr) SDL_DestroyWindow(window);
    if (videoInitialised) SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

void Window::PumpEvents() {
    SDL_Event event;
    while (SDL_PollEvent(&event) != 0) {
        if (event.type == SDL_QUIT) quitRequested = true;
        if (OnEvent) OnEvent(event);
    }
}

void Window::SwapBuffers() { SDL_GL_SwapWindow(window); }

SDL_Point Window::FitInside(int width, int height, SDL_Point bounds) {
    if (width <= bounds.x && height <= bounds.y) return {width, height};
    const double scale = std::min(static_cast<double>(bounds.x) / width, static_cast<double>(bounds.y) / height);
    return {std::max(1, static_cast<int>(width * scale)), std::max(1, static_cast<int>(height * scale))};
}

SDL_Point Window::WindowSize() const {
    SDL_Point size{};
    SDL_GetWindowSize(window, &size.x, &size.y);
    return size;
}

void Window::SetSize(int width, int height) {
    if (width <= 0 || height <= 0 || (width == Width() && height == Height())) return;
    if (!headless) {
        SDL_SetWindowSize(window, width, height);
        return;
    }
    // The offscreen driver's surface keeps the size it was made with, so a headless window
    // is remade at the new size and the same context (with all its objects) moves over.
    SDL_Window* resized = SDL_CreateWindow(SDL_GetWindowTitle(window), 0, 0, width, height,
                                           SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
    if (resized == nullptr || SDL_GL_MakeCurrent(resized, context) != 0) {
        Log::Error("Headless window could not be resized to {0}x{1}: {2}", width, height, SDL_GetError());
        if (resized != nullptr) SDL_DestroyWindow(resized);
        SDL_GL_MakeCurrent(window, context);
        return;
    }
    SDL_DestroyWindow(window);
    window = resized;
    SetSwapInterval(0);
}

bool Window::SetSwapInterval(int interval) { return SDL_GL_SetSwapInterval(interval) == 0; }

int Window::Width() const {
    int w = 0;
    int h = 0;
    SDL_GL_GetDrawableSize(window, &w, &h);
    return w;
}

int Window::Height() const {
    int w = 0;
    int h = 0;
    SDL_GL_GetDrawableSize(window, &w, &h);
    return h;
}

}  // namespace engine
