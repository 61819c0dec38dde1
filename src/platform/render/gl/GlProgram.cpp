/*
 * Turns a pair of shader sources into a linked program. Build compiles both stages, binds the
 * attribute locations, links, and reports the first failure as text. The destructor deletes the
 * program through the table given to Build, so that table and its context must still be there.
 */
#include "platform/render/gl/GlProgram.h"

#include <string>
#include <string_view>
#include <vector>

namespace {

#ifdef __EMSCRIPTEN__
/// The shaders are written for OpenGL 3.3 core; WebGL 2 takes the same language under the
/// ES 3.00 version line, with default precisions for floats and array samplers.
std::string ForThisContext(const char* source) {
    constexpr std::string_view kDesktop = "#version 330 core\n";
    constexpr std::string_view kEs =
        "#version 300 es\nprecision highp float;\nprecision highp int;\n"
        "precision highp sampler2DArray;\n";
    std::string_view text(source);
    // Only an exact match of the first line is swapped; other text passes through unchanged.
    if (text.substr(0, kDesktop.size()) != kDesktop) {
        return std::string(text);
    }
    return std::string(kEs) + std::string(text.substr(kDesktop.size()));
}
#else
std::string_view ForThisContext(const char* source) { return source; }
#endif

GLuint Compile(const GlApi& gl, GLenum kind, const char* source, std::string* error) {
    const GLuint shader = gl.CreateShader(kind);
    const auto text = ForThisContext(source);  // ends in the terminating NUL either way
    const char* sources[] = {text.data()};
    // Null lengths tell GL to read each string up to its NUL.
    gl.ShaderSource(shader, 1, sources, nullptr);
    gl.CompileShader(shader);
    GLint ok = 0;
    gl.GetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (ok == 0) {
        std::vector<char> log(2048, '\0');
        gl.GetShaderInfoLog(shader, static_cast<GLsizei>(log.size()), nullptr, log.data());
        *error = std::string(kind == GL_VERTEX_SHADER ? "vertex" : "fragment") +
                 " shader: " + log.data();
        gl.DeleteShader(shader);
        return 0;
    }
    return shader;
}
}  // namespace

GlProgram::~GlProgram() {
    if (id_ != 0) {
        gl_->DeleteProgram(id_);
    }
}

bool GlProgram::Build(const GlApi& gl, const char* vertex, const char* fragment,
                      std::initializer_list<const char*> attributes, std::string* error) {
    gl_ = &gl;
    const GLuint vs = Compile(gl, GL_VERTEX_SHADER, vertex, error);
    // The fragment stage is skipped after a vertex failure, so the vertex message stays in error.
    const GLuint fs = vs != 0 ? Compile(gl, GL_FRAGMENT_SHADER, fragment, error) : 0;
    if (fs == 0) {
        if (vs != 0) {
            gl.DeleteShader(vs);
        }
        return false;
    }
    id_ = gl.CreateProgram();
    gl.AttachShader(id_, vs);
    gl.AttachShader(id_, fs);
    GLuint location = 0;
    for (const char* name : attributes) {
        // Bindings take effect at the next link, so they must come before LinkProgram. The first
        // name gets location 0, the second 1, matching the indices used for VertexAttribPointer.
        gl.BindAttribLocation(id_, location++, name);
    }
    gl.LinkProgram(id_);
    // Attached shaders are only marked here; GL frees them along with the program.
    gl.DeleteShader(vs);
    gl.DeleteShader(fs);
    GLint ok = 0;
    gl.GetProgramiv(id_, GL_LINK_STATUS, &ok);
    if (ok == 0) {
        std::vector<char> log(2048, '\0');
        gl.GetProgramInfoLog(id_, static_cast<GLsizei>(log.size()), nullptr, log.data());
        *error = std::string("shader link: ") + log.data();
        // id_ stays set after a failed link, so the destructor still deletes the program.
        return false;
    }
    return true;
}
