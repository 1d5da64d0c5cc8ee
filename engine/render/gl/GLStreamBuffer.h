// A vertex array with one vertex buffer that is refilled every frame (the UI quads, the
// particle billboards). The buffer grows to twice what a frame needs when it is too small
// and is otherwise overwritten in place, so a steady frame allocates nothing.
#pragma once

#include <epoxy/gl.h>

#include <cstddef>

namespace engine {

class GLStreamBuffer {
public:
    // Needs a current GL context.
    GLStreamBuffer();
    ~GLStreamBuffer();
    GLStreamBuffer(const GLStreamBuffer&) = delete;
    GLStreamBuffer& operator=(const GLStreamBuffer&) = delete;

    // Binds the vertex array and the buffer, for setting up the attribute layout.
    void BindForLayout() const;
    // Writes bytes at the start of the buffer; leaves the buffer bound.
    void Upload(const void* data, std::size_t bytes);
    GLuint VertexArray() const { return vao; }

private:
    GLuint vao = 0;
    GLuint buffer = 0;
    std::size_t capacity = 0;  // bytes
};

}  // namespace engine
