// Compiles and links one GLSL program from a vertex and a fragment body. The version line is
// prepended here: "#version 330 core" for desktop GL 3.3, "#version 300 es" for GLES 3.0, so the
// bodies are written once in the common subset. Compile and link errors log one RENDER line with
// the program's name and the driver's log, and give an empty program.
#pragma once

#include <optional>
#include <string>

#include "platform/gl/GlHandles.h"

namespace platform::gl {

enum class ShaderDialect { Gl33Core, Gles30 };

class GlProgram {
public:
    static std::optional<GlProgram> Build(const std::string& name, const char* vertexBody,
                                          const char* fragmentBody,
                                          ShaderDialect dialect = ShaderDialect::Gl33Core);
    GLuint Id() const { return program_.Get(); }
    // -1 (and no log) when the uniform is absent or optimised away.
    GLint Uniform(const char* name) const { return glGetUniformLocation(program_.Get(), name); }
    void Use() const { glUseProgram(program_.Get()); }

private:
    explicit GlProgram(GlProgramName program) : program_(std::move(program)) {}
    GlProgramName program_;
};

}  // namespace platform::gl
