// Construction from the embedded description, the forwarded asset operations, the scheme
// accessors and the callback-interface registration of the game's input actions.
#include "game/input/InputSytem.h"

#include <stdexcept>
#include <utility>

// Generated at build time from assets/Input/InputSytem.json.
extern const unsigned char InputSytemDescription_data[];
extern const std::size_t InputSytemDescription_size;

namespace game {

namespace {

// Built from pointer and size, so the data needs no terminating zero. The view refers to static
// data and stays valid for the whole run.
std::string_view EmbeddedDescription() {
    return {reinterpret_cast<const char*>(InputSytemDescription_data), InputSytemDescription_size};
}

// Turns a failed lookup into an exception naming the map, so a description that does not match the
// code stops construction instead of leaving a null pointer to be met later.
engine::InputActionMap* RequireMap(const engine::InputActionAsset& asset, std::string_view name) {
    engine::InputActionMap* map = asset.FindActionMap(name);
    if (!map) throw std::runtime_error("Input actions lack the map '" + std::string(name) + "'");
    return map;
}

// Expects a map that is not null, which RequireMap ensures; the message names both map and action.
engine::InputAction* RequireAction(const engine::InputActionMap* map, std::string_view name) {
    engine::InputAction* action = map->FindAction(name);
    if (!action) throw std::runtime_error("Input map '" + map->Name() + "' lacks the action '" + std::string(name) + "'");
    return action;
}

// A pointer to one method of a callback interface, which lets a single Rebind serve both
// IPlayerActions and IUIActions.
template <typename Interface>
using Operation = void (Interface::*)(const InputSytem::Context&);

// Takes away what the last registration added, then adds the new interface's operations,
// action by action in map order, on started, performed and canceled alike.
template <typename Subscriptions, typename Interface>
void Rebind(Subscriptions& subscriptions, Interface* instance,
            const std::vector<std::pair<engine::InputAction*, Operation<Interface>>>& operations) {
    // Each entry keeps the action and the three values Add returned, which Remove needs. Without
    // this step the old interface would go on being called beside the new one, and registering the
    // same one twice would deliver each event twice.
    for (const auto& s : subscriptions) {
        s.action->OnStarted.Remove(s.started);
        s.action->OnPerformed.Remove(s.performed);
        s.action->OnCanceled.Remove(s.canceled);
    }
    subscriptions.clear();
    // A null instance only unregisters.
    if (!instance) return;
    for (const auto& entry : operations) {
        auto* action = entry.first;
        auto operation = entry.second;
        // The instance is captured as a raw pointer, so it must outlive its registration: pass
        // null or another interface to SetCallbacks before destroying it.
        auto call = [instance, operation](const InputSytem::Context& context) { (instance->*operation)(context); };
        // Braced initialisers run left to right, so the listeners are added as started, performed,
        // canceled. The four Player actions make four entries and twelve listeners.
        subscriptions.push_back({action, action->OnStarted.Add(call), action->OnPerformed.Add(call),
                                 action->OnCanceled.Add(call)});
    }
}

}  // namespace

InputSytem::InputSytem(engine::InputSystem& system) : InputSytem(EmbeddedDescription(), system) {}

// The asset must exist before the names are resolved. If ResolveActions throws, the members
// already built are destroyed and the caller gets the exception, not a half-resolved object.
InputSytem::InputSytem(std::string_view description, engine::InputSystem& system)
    : m_Asset(engine::InputActionAsset::FromJson(description, system)) {
    ResolveActions();
}

InputSytem::~InputSytem() = default;

// Looks up every map and action once, so the accessors need no search by name. Each map has to be
// resolved before its actions. The stored pointers are raw and are cleared together with the asset
// in Dispose.
void InputSytem::ResolveActions() {
    m_Player = RequireMap(*m_Asset, "Player");
    m_Player_Move = RequireAction(m_Player, "Move");
    m_Player_Look = RequireAction(m_Player, "Look");
    m_Player_Fire = RequireAction(m_Player, "Fire");
    m_Player_Turn = RequireAction(m_Player, "Turn");
    m_UI = RequireMap(*m_Asset, "UI");
    m_UI_Navigate = RequireAction(m_UI, "Navigate");
    m_UI_Submit = RequireAction(m_UI, "Submit");
    m_UI_Cancel = RequireAction(m_UI, "Cancel");
    m_UI_Point = RequireAction(m_UI, "Point");
    m_UI_Click = RequireAction(m_UI, "Click");
    m_UI_ScrollWheel = RequireAction(m_UI, "ScrollWheel");
    m_UI_MiddleClick = RequireAction(m_UI, "MiddleClick");
    m_UI_RightClick = RequireAction(m_UI, "RightClick");
    m_UI_TrackedDevicePosition = RequireAction(m_UI, "TrackedDevicePosition");
    m_UI_TrackedDeviceOrientation = RequireAction(m_UI, "TrackedDeviceOrientation");
}

std::vector<const engine::InputBinding*> InputSytem::bindings() const { return m_Asset->Bindings(); }

engine::InputAction* InputSytem::FindAction(std::string_view actionNameOrId, bool throwIfNotFound) const {
    return m_Asset->FindAction(actionNameOrId, throwIfNotFound);
}

int InputSytem::FindBinding(const engine::InputBinding& bindingMask, engine::InputAction*& action) const {
    return m_Asset->FindBinding(bindingMask, action);
}

std::optional<std::string> InputSytem::bindingMask() const { return m_Asset->BindingMask(); }
void InputSytem::bindingMask(std::optional<std::string> value) { m_Asset->SetBindingMask(std::move(value)); }
std::optional<std::vector<int>> InputSytem::devices() const { return m_Asset->Devices(); }
void InputSytem::devices(std::optional<std::vector<int>> value) { m_Asset->SetDevices(std::move(value)); }

const std::vector<engine::InputControlScheme>& InputSytem::controlSchemes() const { return m_Asset->ControlSchemes(); }

bool InputSytem::Contains(const engine::InputAction& action) const { return m_Asset->Contains(action); }
void InputSytem::Enable() { m_Asset->Enable(); }
void InputSytem::Disable() { m_Asset->Disable(); }
std::vector<engine::InputAction*> InputSytem::GetEnumerator() const { return m_Asset->Actions(); }

// The subscription lists are dropped without Remove calls, since the asset is released next.
// Clearing them keeps a later Rebind from touching actions through old pointers. Afterwards
// m_Asset is null, so the methods that forward to it must not be called any more.
void InputSytem::Dispose() {
    m_PlayerSubscriptions.clear();
    m_UISubscriptions.clear();
    m_Asset.reset();
    m_Player = m_UI = nullptr;
    m_Player_Move = m_Player_Look = m_Player_Fire = m_Player_Turn = nullptr;
    m_UI_Navigate = m_UI_Submit = m_UI_Cancel = m_UI_Point = m_UI_Click = nullptr;
    m_UI_ScrollWheel = m_UI_MiddleClick = m_UI_RightClick = nullptr;
    m_UI_TrackedDevicePosition = m_UI_TrackedDeviceOrientation = nullptr;
}

// An index of -1 means not found yet. The first successful search stores the position in the
// caller's field: if the scheme is at 2, later calls go straight to entry 2. A failed search
// leaves -1, so the next call searches again and throws again.
const engine::InputControlScheme& InputSytem::Scheme(int32_t& index, std::string_view name) {
    if (index == -1) index = m_Asset->FindControlSchemeIndex(name);
    if (index == -1) throw std::out_of_range("Input actions lack the control scheme '" + std::string(name) + "'");
    return m_Asset->ControlSchemes()[static_cast<size_t>(index)];
}

// Each accessor passes an index field of its own; sharing one would return the scheme that was
// looked up first.
const engine::InputControlScheme& InputSytem::KeyboardMouseScheme() { return Scheme(m_KeyboardMouseSchemeIndex, "Keyboard&Mouse"); }
const engine::InputControlScheme& InputSytem::GamepadScheme() { return Scheme(m_GamepadSchemeIndex, "Gamepad"); }
const engine::InputControlScheme& InputSytem::TouchScheme() { return Scheme(m_TouchSchemeIndex, "Touch"); }
const engine::InputControlScheme& InputSytem::JoystickScheme() { return Scheme(m_JoystickSchemeIndex, "Joystick"); }
const engine::InputControlScheme& InputSytem::XRScheme() { return Scheme(m_XRSchemeIndex, "XR"); }

// Const because it changes the wrapper and not this object. The wrapper holds one Player interface
// at a time, so a new one replaces the last.
void InputSytem::PlayerActions::SetCallbacks(IPlayerActions* instance) const {
    InputSytem& w = *m_Wrapper;
    w.m_PlayerActionsCallbackInterface = instance;
    Rebind<decltype(w.m_PlayerSubscriptions), IPlayerActions>(w.m_PlayerSubscriptions, instance,
        {{Move(), &IPlayerActions::OnMove}, {Look(), &IPlayerActions::OnLook},
         {Fire(), &IPlayerActions::OnFire}, {Turn(), &IPlayerActions::OnTurn}});
}

// Works on its own subscription list, so changing the UI interface leaves the Player listeners in
// place. An action missing from this table would never reach the interface.
void InputSytem::UIActions::SetCallbacks(IUIActions* instance) const {
    InputSytem& w = *m_Wrapper;
    w.m_UIActionsCallbackInterface = instance;
    Rebind<decltype(w.m_UISubscriptions), IUIActions>(w.m_UISubscriptions, instance,
        {{Navigate(), &IUIActions::OnNavigate}, {Submit(), &IUIActions::OnSubmit},
         {Cancel(), &IUIActions::OnCancel}, {Point(), &IUIActions::OnPoint},
         {Click(), &IUIActions::OnClick}, {ScrollWheel(), &IUIActions::OnScrollWheel},
         {MiddleClick(), &IUIActions::OnMiddleClick}, {RightClick(), &IUIActions::OnRightClick},
         {TrackedDevicePosition(), &IUIActions::OnTrackedDevicePosition},
         {TrackedDeviceOrientation(), &IUIActions::OnTrackedDeviceOrientation}});
}

}  // namespace game
