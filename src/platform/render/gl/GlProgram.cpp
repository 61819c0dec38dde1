#include "platform/render/gl/GlProgram.h"

#include <vector>

namespace {
GLuint Compile(const GlApi& gl, GLenum kind, const char* source, std::string* error) {
    const GLuint shader = gl.CreateShader(kind);
    gl.ShaderSource(shader, 1, &source, nullptr);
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
        gl.BindAttribLocation(id_, location++, name);
    }
    gl.LinkProgram(id_);
    gl.DeleteShader(vs);
    gl.DeleteShader(fs);
    GLint ok = 0;
    gl.GetProgramiv(id_, GL_LINK_STATUS, &ok);
    if (ok == 0) {
        std::vector<char> log(2048, '\0');
        gl.GetProgramInfoLog(id_, static_cast<GLsizei>(log.size()), nullptr, log.data());
        *error = std::string("shader link: ") + log.data();
        return false;
    }
    return true;
}
