// Resources: typed loads of assets by key relative to the asset root, with a cache.
// "UI/Views/TitleView" -> <root>/UI/Views/TitleView.json. Keys containing "..", a leading
// "/" or a backslash are rejected, so no table or save value can reach outside the root.
// A missing or unreadable asset yields null.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Json.h"

namespace engine {

struct Picture {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> rgba;  // width * height * 4 bytes, top row first
};

struct Prefab {
    std::string key;
    std::shared_ptr<const Json> root;  // the root object node
};

class Resources {
public:
    static void SetRoot(const std::string& directory);
    static const std::string& Root();

    static bool IsValidKey(std::string_view key);
    // The file path for a key and extension, or "" when the key is rejected (logged).
    static std::string PathFor(std::string_view key, std::string_view extension);

    // .json; null (logged) when the key is rejected, or the file is missing, not JSON or
    // nested too deeply; why, when given, gets the reason.
    static std::shared_ptr<const Json> LoadJson(std::string_view key, std::string* why = nullptr);
    static std::shared_ptr<const std::string> LoadText(std::string_view key);   // .txt, then .json
    static std::shared_ptr<const Picture> LoadPicture(std::string_view key);    // .png
    static std::shared_ptr<const Prefab> LoadPrefab(std::string_view key);      // .json with one root node

    // Drops cached entries that nothing outside the cache refers to.
    static size_t ReleaseUnused();
    static size_t CachedCount();
    static void ClearCache();
};

}  // namespace engine
