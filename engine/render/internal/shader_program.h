#pragma once
// Private to engine/render: a linked GLSL program.

#include <string>

#include "engine/render/internal/gl_api.h"

namespace eng::gfx {

class ShaderProgram {
public:
    ShaderProgram() = default;
    ~ShaderProgram();
    ShaderProgram(const ShaderProgram&) = delete;
    ShaderProgram& operator=(const ShaderProgram&) = delete;

    // Compiles and links "#version 300 es", then defines (lines of "#define X"), then the source.
    // On failure error holds the driver's log, prefixed with name.
    bool build(const char* name, const char* vertexSource, const char* fragmentSource, const char* defines,
               std::string* error);
    GLuint id() const { return id_; }
    GLint uniform(const char* name) const { return gl::glGetUniformLocation(id_, name); }

private:
    GLuint id_ = 0;
};

} // namespace eng::gfx
