// Asset loading from files under the asset root, cached by kind and key.
#include "engine/assets/Resources.h"

#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>

#include <stb/stb_image.h>

#include "engine/core/Log.h"

namespace engine {

namespace {

// Turns asset keys into file paths under one root and loads the files as JSON, text, pictures or
// prefabs. A load has PathFor check the key, then goes through Cached, which runs the loader only
// when that kind and key have no entry yet. The root and the cache are function-local statics that
// the class's static methods share. The root is set on first use from RAILWALK_ASSETS, or from the
// built-in default when that is unset or empty, and stays until SetRoot replaces it.
std::string& RootDir() {
    static std::string root = [] {
        const char* env = std::getenv("RAILWALK_ASSETS");
        return std::string(env && *env ? env : RAILWALK_DEFAULT_ASSET_DIR);
    }();
    return root;
}

// kind + key -> shared entry; the cache keeps one reference of its own.
std::map<std::string, std::shared_ptr<const void>>& Cache() {
    static std::map<std::string, std::shared_ptr<const void>> cache;
    return cache;
}

// Entries are stored as pointers to const void, so the kind stands in for the type: each kind must
// go with one T, or the cast below would yield the wrong type. A null result is returned but not
// stored, so a missing file is tried again on the next call.
template <typename T, typename Loader>
std::shared_ptr<const T> Cached(const char* kind, std::string_view key, Loader load) {
    std::string id = std::string(kind) + ":" + std::string(key);
    auto& cache = Cache();
    auto it = cache.find(id);
    if (it != cache.end()) return std::static_pointer_cast<const T>(it->second);
    std::shared_ptr<const T> value = load();
    if (value) cache[id] = value;
    return value;
}

// False means the file could not be opened; an empty file gives true with out empty.
bool ReadFile(const std::string& path, std::string& out) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    std::ostringstream buffer;
    buffer << in.rdbuf();
    out = buffer.str();
    return true;
}

}  // namespace

void Resources::SetRoot(const std::string& directory) {
    RootDir() = directory;
    // Cache ids hold the kind and key but not the root, so entries loaded from the old root would
    // otherwise be served for the new one.
    ClearCache();
}

const std::string& Resources::Root() { return RootDir(); }

bool Resources::IsValidKey(std::string_view key) {
    if (key.empty() || key.front() == '/' || key.find('\\') != std::string_view::npos) return false;
    // A path used as a C string, as in LoadPicture, would end at an embedded null character and
    // lose its extension.
    if (key.find('\0') != std::string_view::npos) return false;
    size_t start = 0;
    // The <= catches a trailing slash: for "UI/" start becomes 3, equal to the size, and the empty
    // last part is rejected.
    while (start <= key.size()) {
        size_t slash = key.find('/', start);
        std::string_view part = key.substr(start, slash == std::string_view::npos ? std::string_view::npos : slash - start);
        if (part == ".." || part.empty()) return false;
        if (slash == std::string_view::npos) break;
        start = slash + 1;
    }
    // Stricter than the check by parts: two dots inside a name, as in "a..b", are rejected too.
    return key.find("..") == std::string_view::npos;
}

std::string Resources::PathFor(std::string_view key, std::string_view extension) {
    if (!IsValidKey(key)) {
        Log::Error("Resources: rejected asset key \"{0}\"", std::string(key));
        return {};
    }
    return RootDir() + "/" + std::string(key) + std::string(extension);
}

std::shared_ptr<const Json> Resources::LoadJson(std::string_view key, std::string* why) {
    const auto fail = [&](const std::string& reason) -> std::shared_ptr<const Json> {
        if (why) *why = reason;
        return nullptr;
    };
    std::string path = PathFor(key, ".json");
    if (path.empty()) return fail("the asset key \"" + std::string(key) + "\" is rejected");
    // Written by the loader, which runs before Cached returns, so it is set whenever json comes
    // back null.
    std::string reason;
    auto json = Cached<Json>("json", key, [&]() -> std::shared_ptr<const Json> {
        std::string text;
        if (!ReadFile(path, text)) {
            reason = std::string(key) + ".json cannot be read";
            return nullptr;
        }
        std::optional<Json> parsed = ParseJson(text, std::string(key) + ".json", reason);
        if (!parsed) {
            Log::Error("Resources: {0}", reason);
            return nullptr;
        }
        return std::make_shared<const Json>(std::move(*parsed));
    });
    return json ? json : fail(reason);
}

std::shared_ptr<const std::string> Resources::LoadText(std::string_view key) {
    std::string path = PathFor(key, ".txt");
    if (path.empty()) return nullptr;
    return Cached<std::string>("text", key, [&]() -> std::shared_ptr<const std::string> {
        std::string text;
        // Either file ends up under the same "text" entry, so after a fallback to .json a .txt
        // added later is not seen until that entry is dropped.
        if (ReadFile(path, text) || ReadFile(PathFor(key, ".json"), text)) return std::make_shared<const std::string>(std::move(text));
        return nullptr;
    });
}

std::shared_ptr<const Picture> Resources::LoadPicture(std::string_view key) {
    std::string path = PathFor(key, ".png");
    if (path.empty()) return nullptr;
    return Cached<Picture>("picture", key, [&]() -> std::shared_ptr<const Picture> {
        int w = 0, h = 0, channels = 0;
        // The 4 asks for four channels whatever the file holds, which is what makes the byte count
        // below fit grey and RGB images as well.
        unsigned char* pixels = stbi_load(path.c_str(), &w, &h, &channels, 4);
        if (!pixels) return nullptr;
        auto picture = std::make_shared<Picture>();
        picture->width = w;
        picture->height = h;
        // Widened before multiplying, so the product is not computed in int: 2 x 3 pixels give 24
        // bytes.
        picture->rgba.assign(pixels, pixels + static_cast<size_t>(w) * static_cast<size_t>(h) * 4);
        stbi_image_free(pixels);
        return picture;
    });
}

std::shared_ptr<const Prefab> Resources::LoadPrefab(std::string_view key) {
    auto json = LoadJson(key);
    if (!json) return nullptr;
    if (!json->is_object()) {
        Log::Error("Resources: prefab {0} is not an object node", std::string(key));
        return nullptr;
    }
    return Cached<Prefab>("prefab", key, [&] {
        auto prefab = std::make_shared<Prefab>();
        prefab->key = std::string(key);
        // Shares the cached JSON instead of copying it, so that entry's use count stays above 1
        // while the prefab exists.
        prefab->root = json;
        return std::shared_ptr<const Prefab>(prefab);
    });
}

size_t Resources::ReleaseUnused() {
    size_t released = 0;
    auto& cache = Cache();
    // Prefabs hold their JSON, so drop them first and repeat until nothing more goes.
    bool again = true;
    while (again) {
        again = false;
        for (auto it = cache.begin(); it != cache.end();) {
            // A count of 1 is the cache's own reference. For an unused prefab A, "json:A" sorts
            // before "prefab:A": the first pass skips the JSON at count 2 and drops the prefab,
            // the second drops the JSON, and the third finds nothing, so 2 are released.
            if (it->second.use_count() == 1) {
                it = cache.erase(it);
                ++released;
                again = true;
            } else {
                ++it;
            }
        }
    }
    return released;
}

size_t Resources::CachedCount() { return Cache().size(); }
void Resources::ClearCache() { Cache().clear(); }

}  // namespace engine
