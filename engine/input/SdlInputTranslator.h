// Turns pumped SDL events into queued device input: keys (repeats dropped), mouse, touch,
// game controllers (as gamepads) and other joysticks. Owns the SDL handles it opens.
#pragma once

#include <optional>
#include <vector>

#include <SDL2/SDL.h>

namespace engine {

class InputSystem;

class SdlInputTranslator {
public:
    explicit SdlInputTranslator(InputSystem& system);
    ~SdlInputTranslator();
    SdlInputTranslator(const SdlInputTranslator&) = delete;
    SdlInputTranslator& operator=(const SdlInputTranslator&) = delete;

    void Handle(const SDL_Event& event);

private:
    struct Opened {
        SDL_JoystickID instanceId;
        int deviceId;
        SDL_GameController* controller;  // null for a plain joystick
        SDL_Joystick* joystick;
    };

    void HandleKey(const SDL_KeyboardEvent& key);
    void HandleMouseButton(const SDL_MouseButtonEvent& button);
    void HandleMouseMotion(const SDL_MouseMotionEvent& motion);
    void HandleWheel(const SDL_MouseWheelEvent& wheel);
    void HandleFinger(const SDL_TouchFingerEvent& finger, Uint32 type);
    void AddController(int joystickIndex);
    void AddJoystick(int joystickIndex);
    void Close(SDL_JoystickID instanceId);
    void HandleControllerAxis(const SDL_ControllerAxisEvent& axis);
    void HandleControllerButton(const SDL_ControllerButtonEvent& button);
    void HandleJoystick(const SDL_Event& event);
    const Opened* Find(SDL_JoystickID instanceId, bool controller) const;
    void Write(const Opened& opened, const char* path, float x, float y = 0.0f);
    int FingerSlot(SDL_FingerID finger, bool claim);

    InputSystem& system;
    std::vector<Opened> opened;
    std::vector<std::optional<SDL_FingerID>> fingers;  // index = pointer id of the touch
};

}  // namespace engine
