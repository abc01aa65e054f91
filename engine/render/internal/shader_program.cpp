/*
 * Turns GLSL source text into a linked program object. Both stages are compiled and then linked,
 * and a failure at any step frees the objects made so far and hands the driver's log to the
 * caller. The resulting id is owned by the ShaderProgram and deleted with it.
 */
#include "engine/render/internal/shader_program.h"

namespace eng::gfx {

using namespace gl;

namespace {

// Returns 0 on failure, which GL does not use as a shader name. The log is cut to 2047 characters.
GLuint compile(GLenum type, const char* source, const char* defines, std::string* log) {
    GLuint shader = glCreateShader(type);
    // The #version directive has to come before everything else, including the defines.
    const char* parts[3] = {"#version 300 es\n", defines, source};
    glShaderSource(shader, 3, parts, nullptr);
    glCompileShader(shader);
    GLint ok = 0;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        char buffer[2048] = {};
        glGetShaderInfoLog(shader, sizeof buffer, nullptr, buffer);
        *log = buffer;
        glDeleteShader(shader);
        return 0;
    }
    return shader;
}

} // namespace

ShaderProgram::~ShaderProgram() {
    if (id_) glDeleteProgram(id_);
}

bool ShaderProgram::build(const char* name, const char* vertexSource, const char* fragmentSource,
                          const char* defines, std::string* error) {
    std::string log;
    GLuint vs = compile(GL_VERTEX_SHADER, vertexSource, defines, &log);
    if (!vs) {
        if (error) *error = std::string(name) + " vertex shader: " + log;
        return false;
    }
    GLuint fs = compile(GL_FRAGMENT_SHADER, fragmentSource, defines, &log);
    if (!fs) {
        glDeleteShader(vs);
        if (error) *error = std::string(name) + " fragment shader: " + log;
        return false;
    }
    id_ = glCreateProgram();
    glAttachShader(id_, vs);
    glAttachShader(id_, fs);
    glLinkProgram(id_);
    // Attached shaders are just marked for deletion here; GL frees them along with the program.
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = 0;
    glGetProgramiv(id_, GL_LINK_STATUS, &ok);
    if (!ok) {
        char buffer[2048] = {};
        glGetProgramInfoLog(id_, sizeof buffer, nullptr, buffer);
        if (error) *error = std::string(name) + " link: " + buffer;
        glDeleteProgram(id_);
        // Keeps the destructor from deleting the same name again.
        id_ = 0;
        return false;
    }
    return true;
}

} // namespace eng::gfx
