/*
 * Compiles a vertex and a fragment shader and links them into one GL program, which the object
 * owns until its destructor. Either step throws with the driver's log on failure, so a constructed
 * object holds a linked program.
 */
#include "platform/render/gl/ShaderProgram.h"

#include <stdexcept>
#include <string>

namespace rt::gl {
namespace {

std::string infoLog(GLuint object, bool isProgram) {
    // Zero-filled, so it reads as empty if the driver writes nothing; a longer log is cut to 2047
    // characters.
    char text[2048] = {};
    if (isProgram) {
        glGetProgramInfoLog(object, sizeof text, nullptr, text);
    } else {
        glGetShaderInfoLog(object, sizeof text, nullptr, text);
    }
    return text;
}

GLuint compile(GLenum stage, const char* source) {
    const GLuint shader = glCreateShader(stage);
    glShaderSource(shader, 1, &source, nullptr);
    glCompileShader(shader);
    GLint ok = GL_FALSE;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (ok != GL_TRUE) {
        const std::string log = infoLog(shader, false);
        glDeleteShader(shader);
        throw std::runtime_error("shader does not compile: " + log);
    }
    return shader;
}

}  // namespace

ShaderProgram::ShaderProgram(const char* vertexSource, const char* fragmentSource) {
    const GLuint vertex = compile(GL_VERTEX_SHADER, vertexSource);
    const GLuint fragment = compile(GL_FRAGMENT_SHADER, fragmentSource);
    id_ = glCreateProgram();
    glAttachShader(id_, vertex);
    glAttachShader(id_, fragment);
    glLinkProgram(id_);
    glDeleteShader(vertex);  // freed with the program
    glDeleteShader(fragment);
    GLint ok = GL_FALSE;
    glGetProgramiv(id_, GL_LINK_STATUS, &ok);
    if (ok != GL_TRUE) {
        // The log is read before the delete, and the delete is needed here because a throwing
        // constructor never runs the destructor.
        const std::string log = infoLog(id_, true);
        glDeleteProgram(id_);
        throw std::runtime_error("shader program does not link: " + log);
    }
}

ShaderProgram::~ShaderProgram() { glDeleteProgram(id_); }

}  // namespace rt::gl
