// A linked GL shader program with cached uniform locations.
#pragma once

#include <epoxy/gl.h>

#include <string>
#include <unordered_map>

namespace engine {

class GLProgram {
public:
    GLProgram() = default;
    ~GLProgram();
    GLProgram(GLProgram&& other) noexcept;
    GLProgram& operator=(GLProgram&& other) noexcept;
    GLProgram(const GLProgram&) = delete;
    GLProgram& operator=(const GLProgram&) = delete;

    // False (with the compiler's log) when a stage does not compile or the program does not link.
    bool Build(const std::string& name, const char* vertexSource, const char* fragmentSource);
    void Use() const { glUseProgram(program); }
    // -1 for a uniform the program does not have (or that the compiler removed).
    GLint Location(const char* uniform);
    bool IsValid() const { return program != 0; }

private:
    GLuint program = 0;
    std::unordered_map<std::string, GLint> locations;
};

}  // namespace engine
