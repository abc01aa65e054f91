/*
 * Defines the GL function pointers and fills them through a lookup the caller supplies. When one
 * is missing, those before it stay set and the rest are untouched, so nothing here, takeError
 * included, may be used until loadFunctions has returned true.
 */
#include "engine/render/internal/gl_api.h"

namespace eng::gfx::gl {

#define ENG_GL_DEFINE(type, name) type name = nullptr;
ENG_GL_FUNCTIONS(ENG_GL_DEFINE)
#undef ENG_GL_DEFINE

bool loadFunctions(void* (*getProc)(const char*), std::string* error) {
#define ENG_GL_LOAD(type, name)                                                                              \
    name = reinterpret_cast<type>(getProc(#name));                                                           \
    if (!name) {                                                                                             \
        if (error) *error = "OpenGL ES entry point " #name " is missing";                                    \
        return false;                                                                                        \
    }
    ENG_GL_FUNCTIONS(ENG_GL_LOAD)
#undef ENG_GL_LOAD
    return true;
}

GLenum takeError() {
    GLenum first = GL_NO_ERROR;
    // The cap ends the loop even if glGetError keeps returning an error, as it may without a
    // usable context.
    for (int i = 0; i < 16; ++i) {
        GLenum e = glGetError();
        if (e == GL_NO_ERROR) break;
        if (first == GL_NO_ERROR) first = e;
    }
    return first;
}

} // namespace eng::gfx::gl
