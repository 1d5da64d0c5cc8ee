// Growing and refilling a per-frame vertex buffer.
#include "engine/render/gl/GLStreamBuffer.h"

namespace engine {

GLStreamBuffer::GLStreamBuffer() {
    glGenVertexArrays(1, &vao);
    glGenBuffers(1, &buffer);
}

void GLStreamBuffer::BindForLayout() const {
    glBindVertexArray(vao);
    glBindBuffer(GL_ARRAY_BUFFER, buffer);
}

GLStreamBuffer::~GLStreamBuffer() {
    glDeleteBuffers(1, &buffer);
    glDeleteVertexArrays(1, &vao);
}

void GLStreamBuffer::Upload(const void* data, std::size_t bytes) {
    glBindBuffer(GL_ARRAY_BUFFER, buffer);
    // Growing replaces the storage but keeps the buffer's name, so the vertex array's layout stays
    // valid. From empty, 100 bytes reserve 200; 150 then fit, and 201 would reserve 402. The old
    // contents are lost, which the full rewrite below allows.
    if (bytes > capacity) {
        capacity = bytes * 2;
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(capacity), nullptr, GL_STREAM_DRAW);
    }
    glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(bytes), data);
}

}  // namespace engine
