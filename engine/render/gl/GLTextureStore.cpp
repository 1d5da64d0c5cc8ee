// GL textures of pictures and font atlases.
#include "engine/render/gl/GLTextureStore.h"

namespace engine {

namespace {
// Image rows run top-down and are uploaded as they are, so texture coordinate t = 0 is the
// picture's top row; the UI pass flips v when it builds vertices.
GLuint Upload(const Image& image) {
    GLuint texture = 0;
    glGenTextures(1, &texture);
    glBindTexture(GL_TEXTURE_2D, texture);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, image.Width(), image.Height(), 0, GL_RGBA, GL_UNSIGNED_BYTE,
                 image.Bytes().data());
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    return texture;
}
}  // namespace

GLTextureStore::GLTextureStore() { white = Upload(Image(1, 1, glm::u8vec4(255))); }

GLTextureStore::~GLTextureStore() {
    for (auto& [id, texture] : textures) glDeleteTextures(1, &texture);
    for (auto& [id, texture] : atlases) glDeleteTextures(1, &texture);
    glDeleteTextures(1, &white);
}

TextureHandle GLTextureStore::Create(const Image& image) {
    if (image.IsEmpty()) return {};
    const TextureHandle handle{nextId++};
    textures.emplace(handle.id, Upload(image));
    return handle;
}

void GLTextureStore::Destroy(TextureHandle handle) {
    const auto found = textures.find(handle.id);
    if (found == textures.end()) return;
    glDeleteTextures(1, &found->second);
    textures.erase(found);
}

GLuint GLTextureStore::Find(TextureHandle handle) const {
    const auto found = textures.find(handle.id);
    return found != textures.end() ? found->second : white;
}

GLuint GLTextureStore::FontAtlas(const Font& font) {
    const auto found = atlases.find(font.Id());
    if (found != atlases.end()) return found->second;
    const GLuint texture = Upload(font.Atlas());
    atlases.emplace(font.Id(), texture);
    return texture;
}

}  // namespace engine
