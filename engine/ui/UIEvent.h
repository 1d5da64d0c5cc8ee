// UIEvent: a list of listeners raised in order of adding (a button's click, say).
// Listeners added while the event is raised wait for the next time.
#pragma once

#include <functional>
#include <utility>
#include <vector>

namespace engine {

class UIEvent {
public:
    void AddListener(std::function<void()> listener) { listeners.push_back(std::move(listener)); }
    void RemoveAllListeners() { listeners.clear(); }
    size_t ListenerCount() const { return listeners.size(); }
    void Invoke() const {
        auto snapshot = listeners;  // a listener may add or remove listeners
        for (const auto& listener : snapshot)
            if (listener) listener();
    }

private:
    std::vector<std::function<void()>> listeners;
};

}  // namespace engine
