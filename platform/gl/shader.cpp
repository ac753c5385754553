/*
 * Turns vertex and fragment source into a linked GL program and owns its name until the Shader
 * goes. Given a binary store, a build first tries to load a program under a key made from both
 * sources and the attribute bindings; on a miss it compiles, binds, links and stores the result. A
 * failure comes back as text in error, with the objects made on the way deleted. A program name of
 * 0 marks a Shader that owns nothing, which is how a moved-from one is left.
 */
#include "platform/gl/shader.h"

#include <string>
#include <utility>

namespace platform::gl {
namespace {

std::string info_log(GLuint object, bool is_program) {
    GLint length = 0;
    if (is_program) {
        glGetProgramiv(object, GL_INFO_LOG_LENGTH, &length);
    } else {
        glGetShaderiv(object, GL_INFO_LOG_LENGTH, &length);
    }
    // GL counts the terminating null in this length, so 1 means an empty log.
    if (length <= 1) return "(no log)";
    std::string text(static_cast<std::size_t>(length), '\0');
    GLsizei written = 0;
    if (is_program) {
        glGetProgramInfoLog(object, length, &written, text.data());
    } else {
        glGetShaderInfoLog(object, length, &written, text.data());
    }
    text.resize(static_cast<std::size_t>(written));
    while (!text.empty() && (text.back() == '\n' || text.back() == '\0')) text.pop_back();
    return text;
}

// Returns 0 on failure, with the reason in error and the shader object already deleted.
GLuint compile(GLenum type, const char* source, std::string& error) {
    const GLuint shader = glCreateShader(type);
    if (shader == 0) {
        error = "glCreateShader failed (is a GL context current?)";
        return 0;
    }
    glShaderSource(shader, 1, &source, nullptr);
    glCompileShader(shader);
    GLint ok = GL_FALSE;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (ok != GL_TRUE) {
        error = std::string(type == GL_VERTEX_SHADER ? "vertex" : "fragment") +
                " shader does not compile: " + info_log(shader, false);
        glDeleteShader(shader);
        return 0;
    }
    return shader;
}

}  // namespace

std::optional<Shader> Shader::build(const char* vertex_source, const char* fragment_source,
                                    std::span<const AttributeBinding> attributes, std::string& error,
                                    ProgramBinaries* binaries) {
    std::string key;
    if (binaries != nullptr) {
        std::string bindings;
        for (const AttributeBinding& attribute : attributes)
            bindings += std::string(attribute.name) + "=" + std::to_string(attribute.location) + ";";
        // Locations are baked in at link time, so they belong in the key: moving a_uv from 1 to 2
        // turns "a_uv=1;" into "a_uv=2;", and a binary linked for the old layout is not asked for.
        key = ProgramBinaries::key_of({vertex_source, fragment_source, bindings});
        const GLuint program = glCreateProgram();
        if (binaries->load(program, key)) return Shader(program);
        glDeleteProgram(program);
    }
    const GLuint vertex = compile(GL_VERTEX_SHADER, vertex_source, error);
    if (vertex == 0) return std::nullopt;
    const GLuint fragment = compile(GL_FRAGMENT_SHADER, fragment_source, error);
    if (fragment == 0) {
        glDeleteShader(vertex);
        return std::nullopt;
    }
    const GLuint program = glCreateProgram();
    glAttachShader(program, vertex);
    glAttachShader(program, fragment);
    // Fixed locations, so the vertex layout never has to be looked up.
    for (const AttributeBinding& attribute : attributes) {
        glBindAttribLocation(program, attribute.location, attribute.name);
    }
    // Linking has to follow the bindings, since glBindAttribLocation has no effect on a program
    // until its next link.
    glLinkProgram(program);
    // The program keeps what it needs; the shader objects can go now.
    glDetachShader(program, vertex);
    glDetachShader(program, fragment);
    glDeleteShader(vertex);
    glDeleteShader(fragment);
    GLint ok = GL_FALSE;
    glGetProgramiv(program, GL_LINK_STATUS, &ok);
    if (ok != GL_TRUE) {
        // The log is read before the program is deleted, as it goes with the object.
        error = "shader program does not link: " + info_log(program, true);
        glDeleteProgram(program);
        return std::nullopt;
    }
    if (binaries != nullptr) binaries->store(program, key);
    return Shader(program);
}

// The old program is deleted before the new one is taken over. Without the self check, moving a
// Shader onto itself would delete its own program.
Shader& Shader::operator=(Shader&& other) noexcept {
    if (this != &other) {
        if (program_ != 0) glDeleteProgram(program_);
        program_ = std::exchange(other.program_, 0);
    }
    return *this;
}

Shader::~Shader() {
    if (program_ != 0) glDeleteProgram(program_);
}

}  // namespace platform::gl
