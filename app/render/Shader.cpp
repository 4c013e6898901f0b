/*
 * Compiles a vertex and a fragment source and links them into one GL program, which the Shader
 * owns until its destructor runs. Both sources get the same head, and a failure in either step
 * throws with the driver's log. A GL context must be current throughout, for the destructor too.
 */
#include "app/render/Shader.h"

#include <stdexcept>
#include <vector>

namespace sunbed {

namespace {

GLuint Compile(GLenum kind, const std::string& source) {
    const GLuint shader = glCreateShader(kind);
    const char* text = source.c_str();
    glShaderSource(shader, 1, &text, nullptr);
    glCompileShader(shader);
    GLint ok = 0;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        GLint length = 0;
        glGetShaderiv(shader, GL_INFO_LOG_LENGTH, &length);
        // One byte more than GL reports keeps the text terminated even when the log length is 0.
        std::vector<char> log(static_cast<size_t>(length) + 1);
        glGetShaderInfoLog(shader, length, nullptr, log.data());
        glDeleteShader(shader);
        throw std::runtime_error(std::string("shader does not compile: ") + log.data());
    }
    return shader;
}

}  // namespace

Shader::Shader(const char* version, const std::string& vertex, const std::string& fragment) {
    // Phones' GLSL ES needs a default float precision; desktop GLSL ignores the line.
    const std::string head = std::string(version) + "\nprecision highp float;\n";
    const GLuint vs = Compile(GL_VERTEX_SHADER, head + vertex);
    const GLuint fs = Compile(GL_FRAGMENT_SHADER, head + fragment);
    program_ = glCreateProgram();
    glAttachShader(program_, vs);
    glAttachShader(program_, fs);
    glLinkProgram(program_);
    // Shaders still attached are only marked here; GL frees them when the program is deleted.
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = 0;
    glGetProgramiv(program_, GL_LINK_STATUS, &ok);
    if (!ok) {
        char log[2048] = {};
        glGetProgramInfoLog(program_, sizeof log, nullptr, log);
        glDeleteProgram(program_);
        throw std::runtime_error(std::string("shader does not link: ") + log);
    }
}

Shader::~Shader() { glDeleteProgram(program_); }

}  // namespace sunbed
