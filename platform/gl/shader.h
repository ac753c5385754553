#pragma once
// A linked GLSL program. Sources are GLSL ES 1.00 kept to what desktop GLSL 1.10 also
// accepts (no #version; precision only under #ifdef GL_ES), so one source serves both.

#include <optional>
#include <span>
#include <string>

#include "platform/gl/gl.h"
#include "platform/gl/program_binaries.h"

namespace platform::gl {

struct AttributeBinding {
    const char* name;
    GLuint location;
};

class Shader final {
  public:
    // Needs a current context. On failure returns nothing and says why in error
    // (the compiler's or linker's log included). With binaries, a program linked at an earlier start
    // is loaded from its binary, and one compiled now is kept there.
    static std::optional<Shader> build(const char* vertex_source, const char* fragment_source,
                                       std::span<const AttributeBinding> attributes, std::string& error,
                                       ProgramBinaries* binaries = nullptr);

    Shader(Shader&& other) noexcept : program_(other.program_) { other.program_ = 0; }
    Shader& operator=(Shader&& other) noexcept;
    Shader(const Shader&) = delete;
    Shader& operator=(const Shader&) = delete;
    ~Shader();

    void use() const { glUseProgram(program_); }
    // -1 when the program has no such active uniform.
    GLint uniform(const char* name) const { return glGetUniformLocation(program_, name); }

  private:
    explicit Shader(GLuint program) : program_(program) {}
    GLuint program_ = 0;
};

}  // namespace platform::gl
