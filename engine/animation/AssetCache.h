// AssetCache: shared animation assets (clips, timelines) by key. An asset stays cached while
// something holds it, so run-time changes to it (clip events) serve every holder; once nothing
// does, the next load reads the file again. Keys are kept per asset root. Also the field codec
// halves that read and write such assets in components as their keys.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>

#include "engine/assets/Fields.h"
#include "engine/assets/Resources.h"
#include "engine/core/Log.h"

namespace engine {

template <typename T>
class AssetCache {
public:
    // The cached asset, or the file read by read(json, context); missing files and files that
    // are not JSON objects yield null (logged as "<owner>: <key> cannot be loaded as a <noun>").
    template <typename Read>
    std::shared_ptr<T> Load(std::string_view key, const char* owner, const char* noun, Read read) {
        std::string id = Resources::Root() + "\n" + std::string(key);
        auto it = entries.find(id);
        if (it != entries.end())
            if (std::shared_ptr<T> live = it->second.lock()) return live;
        auto json = Resources::LoadJson(key);
        if (!json || !json->is_object()) {
            Log::Error("{0}: {1} cannot be loaded as a {2}", owner, std::string(key), noun);
            return nullptr;
        }
        LoadContext context;
        context.file = std::string(key);
        std::shared_ptr<T> loaded = read(*json, context);
        entries[id] = loaded;
        return loaded;
    }

private:
    std::unordered_map<std::string, std::weak_ptr<T>> entries;
};

// A component field holding a shared asset, read from its key by load (null for none).
template <typename Ptr, typename LoadByKey>
bool ReadAssetKey(const Json& j, Ptr& v, std::string& why, const char* noun, LoadByKey load) {
    if (j.is_null()) {
        v = nullptr;
        return true;
    }
    if (!j.is_string()) return why = std::string("expected the key of the ") + noun, false;
    v = load(j.get<std::string>());
    if (!v) return why = std::string("no ") + noun + " \"" + j.get<std::string>() + "\"", false;
    return true;
}

template <typename Ptr>
Json WriteAssetKey(const Ptr& v) {
    if (!v || v->Key().empty()) return nullptr;
    return v->Key();
}

}  // namespace engine
