// The game's input actions, built from the description embedded in the program: the maps
// "Player" and "UI", their fourteen actions, typed views over each map and the five schemes.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/input/InputActionAsset.h"
#include "engine/input/InputSystem.h"

namespace game {

// Gives game code typed access to an input asset that it owns. Player() and UI() hand out small
// views whose accessors read action pointers cached in the private members, so reaching an action
// needs no lookup by string. A caller registers an object for a map through that view's
// SetCallbacks, and switches input on with the view's Enable for one map or with the wrapper's own
// Enable for the asset. The views and cached pointers depend on the wrapper, so it has to stay
// alive, with its asset not yet disposed, while they are in use.
class InputSytem {
public:
    using Context = engine::InputAction::CallbackContext;

    // One pure virtual handler per action of the Player map, so a concrete listener has to define
    // all four. Each handler is registered for started, performed and canceled alike, so code
    // meant for a single phase has to tell them apart.
    struct IPlayerActions {
        virtual ~IPlayerActions() = default;
        virtual void OnMove(const Context& context) = 0;
        virtual void OnLook(const Context& context) = 0;
        virtual void OnFire(const Context& context) = 0;
        virtual void OnTurn(const Context& context) = 0;
    };
    // The counterpart for the UI map, with ten handlers. A new action needs a handler here, an
    // accessor in UIActions and a cached pointer in the private section.
    struct IUIActions {
        virtual ~IUIActions() = default;
        virtual void OnNavigate(const Context& context) = 0;
        virtual void OnSubmit(const Context& context) = 0;
        virtual void OnCancel(const Context& context) = 0;
        virtual void OnPoint(const Context& context) = 0;
        virtual void OnClick(const Context& context) = 0;
        virtual void OnScrollWheel(const Context& context) = 0;
        virtual void OnMiddleClick(const Context& context) = 0;
        virtual void OnRightClick(const Context& context) = 0;
        virtual void OnTrackedDevicePosition(const Context& context) = 0;
        virtual void OnTrackedDeviceOrientation(const Context& context) = 0;
    };

    // A non-owning view: copying it copies one pointer, and it must not outlive the wrapper. As a
    // nested type it may read the wrapper's private members, even those declared further down,
    // because member function bodies are compiled as if the enclosing class were complete.
    struct PlayerActions {
        InputSytem* m_Wrapper;
        engine::InputAction* Move() const { return m_Wrapper->m_Player_Move; }
        engine::InputAction* Look() const { return m_Wrapper->m_Player_Look; }
        engine::InputAction* Fire() const { return m_Wrapper->m_Player_Fire; }
        engine::InputAction* Turn() const { return m_Wrapper->m_Player_Turn; }
        engine::InputActionMap* Get() const { return m_Wrapper->m_Player; }
        // Lets the view be passed directly where an engine::InputActionMap pointer is expected.
        operator engine::InputActionMap*() const { return Get(); }
        // Goes to the Player map alone, unlike InputSytem::Enable, which works on the asset.
        void Enable() const { Get()->Enable(); }
        void Disable() const { Get()->Disable(); }
        bool enabled() const { return Get()->Enabled(); }
        // Replaces the registered interface on started, performed and canceled of every action.
        void SetCallbacks(IPlayerActions* instance) const;
    };
    // Works like PlayerActions over the UI map's pointers. Views made from the same wrapper share
    // its state, so they hold nothing that could get out of step.
    struct UIActions {
        InputSytem* m_Wrapper;
        engine::InputAction* Navigate() const { return m_Wrapper->m_UI_Navigate; }
        engine::InputAction* Submit() const { return m_Wrapper->m_UI_Submit; }
        engine::InputAction* Cancel() const { return m_Wrapper->m_UI_Cancel; }
        engine::InputAction* Point() const { return m_Wrapper->m_UI_Point; }
        engine::InputAction* Click() const { return m_Wrapper->m_UI_Click; }
        engine::InputAction* ScrollWheel() const { return m_Wrapper->m_UI_ScrollWheel; }
        engine::InputAction* MiddleClick() const { return m_Wrapper->m_UI_MiddleClick; }
        engine::InputAction* RightClick() const { return m_Wrapper->m_UI_RightClick; }
        engine::InputAction* TrackedDevicePosition() const { return m_Wrapper->m_UI_TrackedDevicePosition; }
        engine::InputAction* TrackedDeviceOrientation() const { return m_Wrapper->m_UI_TrackedDeviceOrientation; }
        engine::InputActionMap* Get() const { return m_Wrapper->m_UI; }
        operator engine::InputActionMap*() const { return Get(); }
        void Enable() const { Get()->Enable(); }
        void Disable() const { Get()->Disable(); }
        bool enabled() const { return Get()->Enabled(); }
        void SetCallbacks(IUIActions* instance) const;
    };

    // Throws std::runtime_error when the description lacks one of the maps or actions.
    explicit InputSytem(engine::InputSystem& system = engine::InputSystem::Main());
    // The same from another description text (tests).
    InputSytem(std::string_view description, engine::InputSystem& system);
    virtual ~InputSytem();
    // Deleting the copies also suppresses the implicit moves, so the address that views keep in
    // m_Wrapper cannot be left behind by a move.
    InputSytem(const InputSytem&) = delete;
    InputSytem& operator=(const InputSytem&) = delete;

    // Dereferences the owning pointer without a check, so it must not be called after Dispose. The
    // caller gets no ownership.
    engine::InputActionAsset& asset() const { return *m_Asset; }

    // The asset's own operations.
    virtual std::vector<const engine::InputBinding*> bindings() const;
    virtual engine::InputAction* FindAction(std::string_view actionNameOrId, bool throwIfNotFound = false) const;
    virtual int FindBinding(const engine::InputBinding& bindingMask, engine::InputAction*& action) const;
    // Getter and setter share one name and differ by parameter. std::nullopt and an empty string
    // are different values here.
    virtual std::optional<std::string> bindingMask() const;
    virtual void bindingMask(std::optional<std::string> value);
    // An absent list and an empty list are likewise distinct, so test the optional before reading
    // the ints.
    virtual std::optional<std::vector<int>> devices() const;
    virtual void devices(std::optional<std::vector<int>> value);
    virtual const std::vector<engine::InputControlScheme>& controlSchemes() const;
    virtual bool Contains(const engine::InputAction& action) const;
    virtual void Enable();
    virtual void Disable();
    // The vector belongs to the caller, but the actions it points to do not.
    virtual std::vector<engine::InputAction*> GetEnumerator() const;
    // Destroys the asset; the wrapper is unusable afterwards.
    virtual void Dispose();

    // Builds a new view on each call at the cost of one pointer. It is not const because the view
    // stores a non-const wrapper pointer.
    PlayerActions Player() { return PlayerActions{this}; }
    UIActions UI() { return UIActions{this}; }

    // Looked up by name on first use; throws std::out_of_range when the description lacks it.
    const engine::InputControlScheme& KeyboardMouseScheme();
    const engine::InputControlScheme& GamepadScheme();
    const engine::InputControlScheme& TouchScheme();
    const engine::InputControlScheme& JoystickScheme();
    const engine::InputControlScheme& XRScheme();

private:
    struct Subscription {
        engine::InputAction* action;
        int started;
        int performed;
        int canceled;
    };
    void ResolveActions();
    // Takes the index by reference so that the result of a first lookup can stay in the wrapper,
    // which is why every scheme has an index member of its own.
    const engine::InputControlScheme& Scheme(int32_t& index, std::string_view name);

    // The single owner of the asset. The map and action pointers below are raw and own nothing.
    std::unique_ptr<engine::InputActionAsset> m_Asset;
    engine::InputActionMap* m_Player = nullptr;
    // Not owned: the registered object has to stay alive for as long as its callbacks can run.
    IPlayerActions* m_PlayerActionsCallbackInterface = nullptr;
    engine::InputAction* m_Player_Move = nullptr;
    engine::InputAction* m_Player_Look = nullptr;
    engine::InputAction* m_Player_Fire = nullptr;
    engine::InputAction* m_Player_Turn = nullptr;
    engine::InputActionMap* m_UI = nullptr;
    IUIActions* m_UIActionsCallbackInterface = nullptr;
    engine::InputAction* m_UI_Navigate = nullptr;
    engine::InputAction* m_UI_Submit = nullptr;
    engine::InputAction* m_UI_Cancel = nullptr;
    engine::InputAction* m_UI_Point = nullptr;
    engine::InputAction* m_UI_Click = nullptr;
    engine::InputAction* m_UI_ScrollWheel = nullptr;
    engine::InputAction* m_UI_MiddleClick = nullptr;
    engine::InputAction* m_UI_RightClick = nullptr;
    engine::InputAction* m_UI_TrackedDevicePosition = nullptr;
    engine::InputAction* m_UI_TrackedDeviceOrientation = nullptr;
    // No list position is -1, so it can mark a scheme that has not been looked up yet.
    int32_t m_KeyboardMouseSchemeIndex = -1;
    int32_t m_GamepadSchemeIndex = -1;
    int32_t m_TouchSchemeIndex = -1;
    int32_t m_JoystickSchemeIndex = -1;
    int32_t m_XRSchemeIndex = -1;
    // What SetCallbacks added, so the next call can take exactly that away again.
    std::vector<Subscription> m_PlayerSubscriptions;
    std::vector<Subscription> m_UISubscriptions;
};

}  // namespace game
