#pragma once

// The OpenGL 3.3 core functions the renderer uses, loaded at run time through SDL (a loader
// that asks the window system directly fails without an X server).

#include <SDL2/SDL_opengl.h>

#define WS_GL_FUNCTIONS(X)                                       \
    X(decltype(&glClear), Clear)                                 \
    X(decltype(&glClearColor), ClearColor)                       \
    X(decltype(&glViewport), Viewport)                           \
    X(decltype(&glEnable), Enable)                               \
    X(decltype(&glDisable), Disable)                             \
    X(decltype(&glBlendFunc), BlendFunc)                         \
    X(decltype(&glDepthMask), DepthMask)                         \
    X(decltype(&glDepthFunc), DepthFunc)                         \
    X(decltype(&glCullFace), CullFace)                           \
    X(decltype(&glFrontFace), FrontFace)                         \
    X(decltype(&glDrawArrays), DrawArrays)                       \
    X(decltype(&glDrawElements), DrawElements)                   \
    X(decltype(&glGenTextures), GenTextures)                     \
    X(decltype(&glDeleteTextures), DeleteTextures)               \
    X(decltype(&glBindTexture), BindTexture)                     \
    X(decltype(&glTexImage2D), TexImage2D)                       \
    X(decltype(&glTexParameteri), TexParameteri)                 \
    X(decltype(&glPixelStorei), PixelStorei)                     \
    X(decltype(&glReadPixels), ReadPixels)                       \
    X(decltype(&glGetString), GetString)                         \
    X(decltype(&glGetIntegerv), GetIntegerv)                     \
    X(decltype(&glGetError), GetError)                           \
    X(decltype(&glFlush), Flush)                                 \
    X(decltype(&glFinish), Finish)                               \
    X(PFNGLACTIVETEXTUREPROC, ActiveTexture)                     \
    X(PFNGLTEXIMAGE3DPROC, TexImage3D)                           \
    X(PFNGLCREATESHADERPROC, CreateShader)                       \
    X(PFNGLSHADERSOURCEPROC, ShaderSource)                       \
    X(PFNGLCOMPILESHADERPROC, CompileShader)                     \
    X(PFNGLGETSHADERIVPROC, GetShaderiv)                         \
    X(PFNGLGETSHADERINFOLOGPROC, GetShaderInfoLog)               \
    X(PFNGLDELETESHADERPROC, DeleteShader)                       \
    X(PFNGLCREATEPROGRAMPROC, CreateProgram)                     \
    X(PFNGLATTACHSHADERPROC, AttachShader)                       \
    X(PFNGLBINDATTRIBLOCATIONPROC, BindAttribLocation)           \
    X(PFNGLLINKPROGRAMPROC, LinkProgram)                         \
    X(PFNGLGETPROGRAMIVPROC, GetProgramiv)                       \
    X(PFNGLGETPROGRAMINFOLOGPROC, GetProgramInfoLog)             \
    X(PFNGLDELETEPROGRAMPROC, DeleteProgram)                     \
    X(PFNGLUSEPROGRAMPROC, UseProgram)                           \
    X(PFNGLGETUNIFORMLOCATIONPROC, GetUniformLocation)           \
    X(PFNGLUNIFORMMATRIX4FVPROC, UniformMatrix4fv)               \
    X(PFNGLUNIFORM4FVPROC, Uniform4fv)                           \
    X(PFNGLUNIFORM3FVPROC, Uniform3fv)                           \
    X(PFNGLUNIFORM2FVPROC, Uniform2fv)                           \
    X(PFNGLUNIFORM1IPROC, Uniform1i)                             \
    X(PFNGLUNIFORM1FPROC, Uniform1f)                             \
    X(PFNGLGENVERTEXARRAYSPROC, GenVertexArrays)                 \
    X(PFNGLBINDVERTEXARRAYPROC, BindVertexArray)                 \
    X(PFNGLDELETEVERTEXARRAYSPROC, DeleteVertexArrays)           \
    X(PFNGLGENBUFFERSPROC, GenBuffers)                           \
    X(PFNGLBINDBUFFERPROC, BindBuffer)                           \
    X(PFNGLBUFFERDATAPROC, BufferData)                           \
    X(PFNGLDELETEBUFFERSPROC, DeleteBuffers)                     \
    X(PFNGLVERTEXATTRIBPOINTERPROC, VertexAttribPointer)         \
    X(PFNGLENABLEVERTEXATTRIBARRAYPROC, EnableVertexAttribArray) \
    X(PFNGLBLENDFUNCSEPARATEPROC, BlendFuncSeparate)             \
    X(PFNGLTEXSUBIMAGE3DPROC, TexSubImage3D)                     \
    X(PFNGLGENFRAMEBUFFERSPROC, GenFramebuffers)                 \
    X(PFNGLDELETEFRAMEBUFFERSPROC, DeleteFramebuffers)           \
    X(PFNGLBINDFRAMEBUFFERPROC, BindFramebuffer)                 \
    X(PFNGLFRAMEBUFFERRENDERBUFFERPROC, FramebufferRenderbuffer) \
    X(PFNGLCHECKFRAMEBUFFERSTATUSPROC, CheckFramebufferStatus)   \
    X(PFNGLGENRENDERBUFFERSPROC, GenRenderbuffers)               \
    X(PFNGLDELETERENDERBUFFERSPROC, DeleteRenderbuffers)         \
    X(PFNGLBINDRENDERBUFFERPROC, BindRenderbuffer)               \
    X(PFNGLRENDERBUFFERSTORAGEPROC, RenderbufferStorage)         \
    X(PFNGLBLITFRAMEBUFFERPROC, BlitFramebuffer)

/// One table per context. Load() fills it from the current context and names the first
/// function that is missing.
struct GlApi {
#define WS_GL_DECLARE(type, name) type name = nullptr;
    // The entry Clear becomes the member "decltype(&glClear) Clear = nullptr;", called as
    // gl.Clear(...). The null start is what lets GlRenderer's destructor tell that loading never
    // got as far as DeleteBuffers.
    WS_GL_FUNCTIONS(WS_GL_DECLARE)
#undef WS_GL_DECLARE

    bool Load(const char** missing);
};
