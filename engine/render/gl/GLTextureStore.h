// GL textures a GLRenderer holds: pictures by handle, font atlases by font id (uploaded on
// first use), and a 1x1 white texture for untextured quads.
#pragma once

#include "engine/render/Font.h"
#include "engine/render/Image.h"
#include "engine/render/RenderHandles.h"

#include <epoxy/gl.h>

#include <unordered_map>

namespace engine {

class GLTextureStore {
public:
    GLTextureStore();
    ~GLTextureStore();
    GLTextureStore(const GLTextureStore&) = delete;
    GLTextureStore& operator=(const GLTextureStore&) = delete;

    TextureHandle Create(const Image& image);
    void Destroy(TextureHandle handle);
    // The texture of a handle; the white texture for none or an unknown handle.
    GLuint Find(TextureHandle handle) const;
    GLuint FontAtlas(const Font& font);
    GLuint White() const { return white; }

private:
    std::unordered_map<std::uint32_t, GLuint> textures;
    std::unordered_map<std::uint64_t, GLuint> atlases;
    std::uint32_t nextId = 1;
    GLuint white = 0;
};

}  // namespace engine
