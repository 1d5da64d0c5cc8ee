// A callback tied to an owner that may be destroyed before the callback is next called. It
// runs only while the owner's liveness check passes; once the check fails, the callback (and
// whatever it captured) is dropped for good, since a destroyed owner never comes back.
#pragma once

#include <functional>
#include <utility>

namespace game {

class OwnedCallback {
public:
    OwnedCallback() = default;
    // `alive` answers whether the owner still exists; empty means an owner that outlives every
    // call (a service). A component passes a check on its handle, never on `this`.
    OwnedCallback(std::function<void()> action, std::function<bool()> alive)
        : action(std::move(action)), alive(std::move(alive)) {}

    // Ties the action to `owner`: a std::weak_ptr (alive while not expired) or anything that
    // reads false once its object is gone, such as Handle<T>.
    template <typename Owner>
    static OwnedCallback For(Owner owner, std::function<void()> action) {
        return OwnedCallback(std::move(action), [owner = std::move(owner)]() -> bool {
            if constexpr (requires { owner.expired(); }) return !owner.expired();
            else return static_cast<bool>(owner);
        });
    }

    bool IsSet() const { return static_cast<bool>(action); }

    // Runs the action when it is set and its owner lives; true when it ran.
    bool Invoke() {
        if (!action) return false;
        if (alive && !alive()) {
            Reset();
            return false;
        }
        std::function<void()> running = action;  // the action may replace this callback
        running();
        return true;
    }

    void Reset() {
        action = nullptr;
        alive = nullptr;
    }

private:
    std::function<void()> action;
    std::function<bool()> alive;
};

}  // namespace game
