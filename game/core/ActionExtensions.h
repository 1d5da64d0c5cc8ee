// The optional-callback rule: a callback is invoked only when it is set.
#pragma once

#include <functional>
#include <utility>

namespace game::ActionExtensions {

template <typename... Args>
void Call(const std::function<void(Args...)>& action, Args... args) {
    if (action) action(std::forward<Args>(args)...);
}

}  // namespace game::ActionExtensions
