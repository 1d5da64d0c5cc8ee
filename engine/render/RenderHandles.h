// Handles to meshes and textures held by a renderer. Zero is "none".
#pragma once

#include <cstdint>

namespace engine {

struct MeshHandle {
    std::uint32_t id = 0;
    explicit operator bool() const { return id != 0; }
    bool operator==(const MeshHandle&) const = default;
};

struct TextureHandle {
    std::uint32_t id = 0;
    explicit operator bool() const { return id != 0; }
    bool operator==(const TextureHandle&) const = default;
};

}  // namespace engine
