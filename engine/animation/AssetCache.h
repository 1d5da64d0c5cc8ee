// AssetCache: shared animation assets (clips, timelines) by key. An asset stays cached while
// something holds it, so run-time changes to it (clip events) serve every holder; once nothing
// does, the next load reads the file again. Keys are kept per asset root.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>

#include "engine/assets/Resources.h"

namespace engine {

template <typename T>
class AssetCache {
public:
    // The cached asset, or load() when there is none; a null result is not cached.
    template <typename Load>
    std::shared_ptr<T> Get(std::string_view key, Load load) {
        std::string id = Resources::Root() + "\n" + std::string(key);
        auto it = entries.find(id);
        if (it != entries.end())
            if (std::shared_ptr<T> live = it->second.lock()) return live;
        std::shared_ptr<T> loaded = load();
        if (loaded) entries[id] = loaded;
        else if (it != entries.end()) entries.erase(it);
        return loaded;
    }

private:
    std::unordered_map<std::string, std::weak_ptr<T>> entries;
};

}  // namespace engine
