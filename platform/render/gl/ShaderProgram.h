#pragma once
// A linked GLSL ES 3.00 program. A shader that does not compile is a bug in this folder, so it
// throws with the driver's log.
#include <epoxy/gl.h>

namespace rt::gl {

class ShaderProgram {
public:
    ShaderProgram(const char* vertexSource, const char* fragmentSource);
    ~ShaderProgram();
    ShaderProgram(const ShaderProgram&) = delete;
    ShaderProgram& operator=(const ShaderProgram&) = delete;

    void use() const { glUseProgram(id_); }
    GLint uniform(const char* name) const { return glGetUniformLocation(id_, name); }

private:
    GLuint id_ = 0;
};

}  // namespace rt::gl
