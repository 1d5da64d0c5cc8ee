// The started/performed/canceled callback lists of an input action. A callback may add or
// remove callbacks, or destroy the action that owns the list, while the list is being called.
#pragma once

#include <algorithm>
#include <functional>
#include <memory>
#include <vector>

namespace engine {

template <typename Context>
class InputCallbackList {
public:
    using Callback = std::function<void(const Context&)>;

    InputCallbackList() = default;
    InputCallbackList(const InputCallbackList&) = delete;
    InputCallbackList& operator=(const InputCallbackList&) = delete;

    // Returns the id to remove it by; an empty callback is not added and gets 0.
    int Add(Callback callback) {
        if (!callback) return 0;
        entries.push_back({nextId, std::move(callback)});
        return nextId++;
    }
    bool Remove(int id) {
        auto it = std::find_if(entries.begin(), entries.end(), [id](const Entry& e) { return e.id == id; });
        if (it == entries.end()) return false;
        entries.erase(it);
        return true;
    }
    size_t Count() const { return entries.size(); }

    // Calls the callbacks in the order they were added. Ones added during the call wait for the
    // next call; ones removed are skipped. False when a callback destroyed this list.
    bool Invoke(const Context& context) const {
        std::weak_ptr<char> alive = token;
        std::vector<int> ids;
        for (const Entry& e : entries) ids.push_back(e.id);
        for (int id : ids) {
            auto it = std::find_if(entries.begin(), entries.end(), [id](const Entry& e) { return e.id == id; });
            if (it == entries.end()) continue;
            Callback callback = it->callback;  // a copy: the callback may remove itself
            callback(context);
            if (alive.expired()) return false;
        }
        return true;
    }

private:
    struct Entry {
        int id;
        Callback callback;
    };
    std::vector<Entry> entries;
    int nextId = 1;
    std::shared_ptr<char> token = std::make_shared<char>();
};

}  // namespace engine
