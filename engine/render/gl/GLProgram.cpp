// Shader compilation and linking.
#include "engine/render/gl/GLProgram.h"

#include "engine/core/Log.h"

#include <utility>
#include <vector>

namespace engine {

namespace {
// Compiles a vertex and a fragment shader, links them into one program and remembers where its
// uniforms are. Build hands each source to CompileStage, which returns 0 after logging a failure,
// and takes over the new program only once it has linked, so a failed rebuild leaves the former
// program and its locations in use. Location asks the driver for a name once and answers from the
// cache afterwards.
GLuint CompileStage(const std::string& name, GLenum stage, const char* source) {
    const GLuint shader = glCreateShader(stage);
    glShaderSource(shader, 1, &source, nullptr);
    glCompileShader(shader);
    GLint ok = 0;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (ok == GL_FALSE) {
        GLint length = 0;
        glGetShaderiv(shader, GL_INFO_LOG_LENGTH, &length);
        std::vector<char> text(static_cast<std::size_t>(std::max(1, length)));
        glGetShaderInfoLog(shader, length, nullptr, text.data());
        Log::Error("Shader {0} ({1}) does not compile: {2}", name, stage == GL_VERTEX_SHADER ? "vertex" : "fragment",
                   text.data());
        glDeleteShader(shader);
        return 0;
    }
    return shader;
}
}  // namespace

GLProgram::~GLProgram() {
    if (program != 0) glDeleteProgram(program);
}

// The source is left with program 0, so its destructor deletes nothing and a single object owns
// the GL name.
GLProgram::GLProgram(GLProgram&& other) noexcept
    : program(std::exchange(other.program, 0)), locations(std::move(other.locations)) {}

GLProgram& GLProgram::operator=(GLProgram&& other) noexcept {
    if (this != &other) {
        if (program != 0) glDeleteProgram(program);
        program = std::exchange(other.program, 0);
        locations = std::move(other.locations);
    }
    return *this;
}

bool GLProgram::Build(const std::string& name, const char* vertexSource, const char* fragmentSource) {
    const GLuint vs = CompileStage(name, GL_VERTEX_SHADER, vertexSource);
    const GLuint fs = vs != 0 ? CompileStage(name, GL_FRAGMENT_SHADER, fragmentSource) : 0;
    if (fs == 0) {
        if (vs != 0) glDeleteShader(vs);
        return false;
    }
    const GLuint linked = glCreateProgram();
    glAttachShader(linked, vs);
    glAttachShader(linked, fs);
    glLinkProgram(linked);
    // Deleting an attached shader only flags it; GL frees it once the program is gone.
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = 0;
    glGetProgramiv(linked, GL_LINK_STATUS, &ok);
    if (ok == GL_FALSE) {
        char text[1024] = {};
        glGetProgramInfoLog(linked, sizeof(text), nullptr, text);
        Log::Error("Shader {0} does not link: {1}", name, text);
        glDeleteProgram(linked);
        return false;
    }
    if (program != 0) glDeleteProgram(program);
    program = linked;
    // Locations belong to one linked program, so numbers cached from the former one may be wrong
    // for this one.
    locations.clear();
    return true;
}

GLint GLProgram::Location(const char* uniform) {
    const auto found = locations.find(uniform);
    if (found != locations.end()) return found->second;
    const GLint location = glGetUniformLocation(program, uniform);
    // A -1 is cached as well, so an absent uniform costs one driver query per build.
    locations.emplace(uniform, location);
    return location;
}

}  // namespace engine
