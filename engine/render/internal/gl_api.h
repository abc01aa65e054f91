/*
 * Turns one list of GL functions into a set of global function pointers. The list is expanded
 * three times: here to declare the pointers, and in gl_api.cpp to define them as null and to load
 * them, so the three can't drift apart. loadFunctions has to succeed before the first GL call,
 * since a call through a null pointer crashes. There is a single set for the whole process, so
 * loading again replaces the pointers for every user. They live in eng::gfx::gl, which keeps them
 * distinct from global C functions of the same names.
 */
#pragma once
// Private to engine/render. The GLES 3.0 entry points we use, loaded at run time through the
// context's loader, so the same code runs on a desktop EGL/GLX context and on Android.
// Include only from .cpp files of this module.

#include <string>

#ifndef GL_GLES_PROTOTYPES
// With 0 the GLES header supplies the types, constants and PFN... pointer typedefs but no function
// prototypes, so nothing here needs a GLES library at link time. It has to be set before the
// include below, because the header falls back to 1 when the macro is undefined. For the same
// reason a .cpp file shouldn't include the GLES header ahead of this one: its include guard would
// then skip the second pass and this setting would come too late. The #ifndef lets a value set by
// the build win.
#define GL_GLES_PROTOTYPES 0
#endif
#include <GLES3/gl3.h>

// Each row pairs a pointer type with a function name, and X decides what the pair becomes. For
// glClear the rows yield "extern PFNGLCLEARPROC glClear;" here, the same variable set to nullptr
// in gl_api.cpp, and a getProc("glClear") lookup with a null check in loadFunctions. To use
// another function, add one row. Its name must be spelled exactly as the driver exports it, and
// its type must match, because the loader casts the pointer and the compiler can't catch a wrong
// pair. Every row is mandatory: one missing function makes the whole load fail.
#define ENG_GL_FUNCTIONS(X)                                                                                  \
    X(PFNGLACTIVETEXTUREPROC, glActiveTexture)                                                               \
    X(PFNGLATTACHSHADERPROC, glAttachShader)                                                                 \
    X(PFNGLBINDATTRIBLOCATIONPROC, glBindAttribLocation)                                                     \
    X(PFNGLBINDBUFFERPROC, glBindBuffer)                                                                     \
    X(PFNGLBINDFRAMEBUFFERPROC, glBindFramebuffer)                                                           \
    X(PFNGLBINDRENDERBUFFERPROC, glBindRenderbuffer)                                                         \
    X(PFNGLBINDTEXTUREPROC, glBindTexture)                                                                   \
    X(PFNGLBINDVERTEXARRAYPROC, glBindVertexArray)                                                           \
    X(PFNGLBLENDFUNCPROC, glBlendFunc)                                                                       \
    X(PFNGLBLENDFUNCSEPARATEPROC, glBlendFuncSeparate)                                                       \
    X(PFNGLBUFFERDATAPROC, glBufferData)                                                                     \
    X(PFNGLBUFFERSUBDATAPROC, glBufferSubData)                                                               \
    X(PFNGLCHECKFRAMEBUFFERSTATUSPROC, glCheckFramebufferStatus)                                             \
    X(PFNGLCLEARPROC, glClear)                                                                               \
    X(PFNGLCLEARCOLORPROC, glClearColor)                                                                     \
    X(PFNGLCLEARDEPTHFPROC, glClearDepthf)                                                                   \
    X(PFNGLCOLORMASKPROC, glColorMask)                                                                       \
    X(PFNGLCOMPILESHADERPROC, glCompileShader)                                                               \
    X(PFNGLCREATEPROGRAMPROC, glCreateProgram)                                                               \
    X(PFNGLCREATESHADERPROC, glCreateShader)                                                                 \
    X(PFNGLCULLFACEPROC, glCullFace)                                                                         \
    X(PFNGLDELETEBUFFERSPROC, glDeleteBuffers)                                                               \
    X(PFNGLDELETEFRAMEBUFFERSPROC, glDeleteFramebuffers)                                                     \
    X(PFNGLDELETEPROGRAMPROC, glDeleteProgram)                                                               \
    X(PFNGLDELETERENDERBUFFERSPROC, glDeleteRenderbuffers)                                                   \
    X(PFNGLDELETESHADERPROC, glDeleteShader)                                                                 \
    X(PFNGLDELETETEXTURESPROC, glDeleteTextures)                                                             \
    X(PFNGLDELETEVERTEXARRAYSPROC, glDeleteVertexArrays)                                                     \
    X(PFNGLDEPTHFUNCPROC, glDepthFunc)                                                                       \
    X(PFNGLDEPTHMASKPROC, glDepthMask)                                                                       \
    X(PFNGLDISABLEPROC, glDisable)                                                                           \
    X(PFNGLDISABLEVERTEXATTRIBARRAYPROC, glDisableVertexAttribArray)                                         \
    X(PFNGLDRAWARRAYSPROC, glDrawArrays)                                                                     \
    X(PFNGLDRAWELEMENTSPROC, glDrawElements)                                                                 \
    X(PFNGLDRAWELEMENTSINSTANCEDPROC, glDrawElementsInstanced)                                               \
    X(PFNGLENABLEPROC, glEnable)                                                                             \
    X(PFNGLENABLEVERTEXATTRIBARRAYPROC, glEnableVertexAttribArray)                                           \
    X(PFNGLFINISHPROC, glFinish)                                                                             \
    X(PFNGLFLUSHPROC, glFlush)                                                                               \
    X(PFNGLFRONTFACEPROC, glFrontFace)                                                                       \
    X(PFNGLFRAMEBUFFERRENDERBUFFERPROC, glFramebufferRenderbuffer)                                           \
    X(PFNGLGENBUFFERSPROC, glGenBuffers)                                                                     \
    X(PFNGLGENFRAMEBUFFERSPROC, glGenFramebuffers)                                                           \
    X(PFNGLGENRENDERBUFFERSPROC, glGenRenderbuffers)                                                         \
    X(PFNGLGENTEXTURESPROC, glGenTextures)                                                                   \
    X(PFNGLGENVERTEXARRAYSPROC, glGenVertexArrays)                                                           \
    X(PFNGLGENERATEMIPMAPPROC, glGenerateMipmap)                                                             \
    X(PFNGLGETERRORPROC, glGetError)                                                                         \
    X(PFNGLGETINTEGERVPROC, glGetIntegerv)                                                                   \
    X(PFNGLGETPROGRAMINFOLOGPROC, glGetProgramInfoLog)                                                       \
    X(PFNGLGETPROGRAMIVPROC, glGetProgramiv)                                                                 \
    X(PFNGLGETSHADERINFOLOGPROC, glGetShaderInfoLog)                                                         \
    X(PFNGLGETSHADERIVPROC, glGetShaderiv)                                                                   \
    X(PFNGLGETSTRINGPROC, glGetString)                                                                       \
    X(PFNGLGETUNIFORMLOCATIONPROC, glGetUniformLocation)                                                     \
    X(PFNGLLINKPROGRAMPROC, glLinkProgram)                                                                   \
    X(PFNGLPIXELSTOREIPROC, glPixelStorei)                                                                   \
    X(PFNGLREADPIXELSPROC, glReadPixels)                                                                     \
    X(PFNGLRENDERBUFFERSTORAGEPROC, glRenderbufferStorage)                                                   \
    X(PFNGLSCISSORPROC, glScissor)                                                                           \
    X(PFNGLSHADERSOURCEPROC, glShaderSource)                                                                 \
    X(PFNGLTEXIMAGE2DPROC, glTexImage2D)                                                                     \
    X(PFNGLTEXPARAMETERIPROC, glTexParameteri)                                                               \
    X(PFNGLTEXSUBIMAGE2DPROC, glTexSubImage2D)                                                               \
    X(PFNGLUNIFORM1FPROC, glUniform1f)                                                                       \
    X(PFNGLUNIFORM1IPROC, glUniform1i)                                                                       \
    X(PFNGLUNIFORM2FPROC, glUniform2f)                                                                       \
    X(PFNGLUNIFORM3FPROC, glUniform3f)                                                                       \
    X(PFNGLUNIFORM3FVPROC, glUniform3fv)                                                                     \
    X(PFNGLUNIFORM4FPROC, glUniform4f)                                                                       \
    X(PFNGLUNIFORM4FVPROC, glUniform4fv)                                                                     \
    X(PFNGLUNIFORMMATRIX4FVPROC, glUniformMatrix4fv)                                                         \
    X(PFNGLUSEPROGRAMPROC, glUseProgram)                                                                     \
    X(PFNGLVERTEXATTRIB4FPROC, glVertexAttrib4f)                                                             \
    X(PFNGLVERTEXATTRIBDIVISORPROC, glVertexAttribDivisor)                                                   \
    X(PFNGLVERTEXATTRIBPOINTERPROC, glVertexAttribPointer)                                                   \
    X(PFNGLVIEWPORTPROC, glViewport)

namespace eng::gfx::gl {

// The extern makes this a declaration only, so several .cpp files can include the header while the
// one definition stays in gl_api.cpp. Without it each of those files would define its own variable
// and the link would fail on duplicates. The semicolon belongs to the macro because the rows of
// the list have no separator between them.
#define ENG_GL_DECLARE(type, name) extern type name;
// Has to stand inside the same namespace as the matching expansion in gl_api.cpp, or the declared
// and defined pointers would be different variables and the link would fail. The helper macro is
// dropped right after use, so it doesn't leak into the files that include this header, while
// ENG_GL_FUNCTIONS stays defined because gl_api.cpp expands it again.
ENG_GL_FUNCTIONS(ENG_GL_DECLARE)
#undef ENG_GL_DECLARE

// Fills every pointer from getProc. Returns false and names the first missing entry point.
bool loadFunctions(void* (*getProc)(const char*), std::string* error);

// Drains glGetError; returns the first error seen (GL_NO_ERROR when none).
GLenum takeError();

} // namespace eng::gfx::gl
