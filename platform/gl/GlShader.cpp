// GlProgram::Build: compile both stages, link, report the first failure with the driver's log
// folded onto one line. Keeps no shader objects once the program is linked.
#include "platform/gl/GlShader.h"

#include <vector>

#include "platform/gl/RenderLog.h"

namespace platform::gl {
namespace {

const char* VersionLine(ShaderDialect dialect) {
    return dialect == ShaderDialect::Gles30
               ? "#version 300 es\nprecision highp float;\nprecision highp int;\n"
               : "#version 330 core\n";
}

std::string InfoLog(GLuint object, bool isProgram) {
    GLint length = 0;
    if (isProgram)
        glGetProgramiv(object, GL_INFO_LOG_LENGTH, &length);
    else
        glGetShaderiv(object, GL_INFO_LOG_LENGTH, &length);
    if (length <= 1) return "(no log)";
    std::vector<char> text(static_cast<size_t>(length));
    if (isProgram)
        glGetProgramInfoLog(object, length, nullptr, text.data());
    else
        glGetShaderInfoLog(object, length, nullptr, text.data());
    std::string log(text.data());
    while (!log.empty() && (log.back() == '\n' || log.back() == ' ')) log.pop_back();
    for (char& c : log)
        if (c == '\n') c = '|';  // one line per failure
    return log;
}

GLuint Compile(const std::string& name, GLenum stage, const char* body, ShaderDialect dialect) {
    GLuint shader = glCreateShader(stage);
    const char* parts[] = {VersionLine(dialect), body};
    glShaderSource(shader, 2, parts, nullptr);
    glCompileShader(shader);
    GLint ok = GL_FALSE;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (ok != GL_TRUE) {
        RenderLog("shader: [%s] %s stage does not compile: %s", name.c_str(),
                  stage == GL_VERTEX_SHADER ? "vertex" : "fragment", InfoLog(shader, false).c_str());
        glDeleteShader(shader);
        return 0;
    }
    return shader;
}

}  // namespace

std::optional<GlProgram> GlProgram::Build(const std::string& name, const char* vertexBody,
                                          const char* fragmentBody, ShaderDialect dialect) {
    GLuint vertex = Compile(name, GL_VERTEX_SHADER, vertexBody, dialect);
    if (!vertex) return std::nullopt;
    GLuint fragment = Compile(name, GL_FRAGMENT_SHADER, fragmentBody, dialect);
    if (!fragment) {
        glDeleteShader(vertex);
        return std::nullopt;
    }
    GlProgramName program(glCreateProgram());
    glAttachShader(program.Get(), vertex);
    glAttachShader(program.Get(), fragment);
    glLinkProgram(program.Get());
    glDetachShader(program.Get(), vertex);
    glDetachShader(program.Get(), fragment);
    glDeleteShader(vertex);
    glDeleteShader(fragment);
    GLint ok = GL_FALSE;
    glGetProgramiv(program.Get(), GL_LINK_STATUS, &ok);
    if (ok != GL_TRUE) {
        RenderLog("shader: [%s] does not link: %s", name.c_str(), InfoLog(program.Get(), true).c_str());
        return std::nullopt;
    }
    return GlProgram(std::move(program));
}

}  // namespace platform::gl
