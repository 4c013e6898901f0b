#pragma once

#include <epoxy/gl.h>

#include <string>

namespace sunbed {

/// A linked GL program built from GLSL ES 3.0 compatible sources; the version line is put first.
class Shader {
public:
    /// Throws std::runtime_error with the compiler's log.
    Shader(const char* version, const std::string& vertex, const std::string& fragment);
    Shader(const Shader&) = delete;
    Shader& operator=(const Shader&) = delete;
    ~Shader();

    GLuint Id() const { return program_; }
    GLint Uniform(const char* name) const { return glGetUniformLocation(program_, name); }
    void Use() const { glUseProgram(program_); }

private:
    GLuint program_ = 0;
};

}  // namespace sunbed
