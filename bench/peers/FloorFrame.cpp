#include "peers/FloorFrame.h"

#include <vector>

#include <SDL2/SDL.h>
#include <SDL2/SDL_opengl.h>
#include <stb_image_write.h>

#define FLOOR_GL_FUNCTIONS(X)                            \
    X(decltype(&glClear), Clear)                         \
    X(decltype(&glClearColor), ClearColor)               \
    X(decltype(&glViewport), Viewport)                   \
    X(decltype(&glEnable), Enable)                       \
    X(decltype(&glBlendFunc), BlendFunc)                 \
    X(decltype(&glDrawArrays), DrawArrays)               \
    X(decltype(&glGenTextures), GenTextures)             \
    X(decltype(&glDeleteTextures), DeleteTextures)       \
    X(decltype(&glBindTexture), BindTexture)             \
    X(decltype(&glTexImage2D), TexImage2D)               \
    X(decltype(&glTexParameteri), TexParameteri)         \
    X(decltype(&glPixelStorei), PixelStorei)             \
    X(decltype(&glReadPixels), ReadPixels)               \
    X(decltype(&glFinish), Finish)                       \
    X(PFNGLCREATESHADERPROC, CreateShader)               \
    X(PFNGLSHADERSOURCEPROC, ShaderSource)               \
    X(PFNGLCOMPILESHADERPROC, CompileShader)             \
    X(PFNGLGETSHADERIVPROC, GetShaderiv)                 \
    X(PFNGLDELETESHADERPROC, DeleteShader)               \
    X(PFNGLCREATEPROGRAMPROC, CreateProgram)             \
    X(PFNGLATTACHSHADERPROC, AttachShader)               \
    X(PFNGLBINDATTRIBLOCATIONPROC, BindAttribLocation)   \
    X(PFNGLLINKPROGRAMPROC, LinkProgram)                 \
    X(PFNGLGETPROGRAMIVPROC, GetProgramiv)               \
    X(PFNGLDELETEPROGRAMPROC, DeleteProgram)             \
    X(PFNGLUSEPROGRAMPROC, UseProgram)                   \
    X(PFNGLGENVERTEXARRAYSPROC, GenVertexArrays)         \
    X(PFNGLBINDVERTEXARRAYPROC, BindVertexArray)         \
    X(PFNGLDELETEVERTEXARRAYSPROC, DeleteVertexArrays)   \
    X(PFNGLGENBUFFERSPROC, GenBuffers)                   \
    X(PFNGLBINDBUFFERPROC, BindBuffer)                   \
    X(PFNGLBUFFERDATAPROC, BufferData)                   \
    X(PFNGLDELETEBUFFERSPROC, DeleteBuffers)             \
    X(PFNGLVERTEXATTRIBPOINTERPROC, VertexAttribPointer) \
    X(PFNGLENABLEVERTEXATTRIBARRAYPROC, EnableVertexAttribArray)

struct FloorFrame::Api {
#define FLOOR_DECLARE(type, name) type name = nullptr;
    FLOOR_GL_FUNCTIONS(FLOOR_DECLARE)
#undef FLOOR_DECLARE
};

namespace {

constexpr const char* kVertex = R"(#version 330 core
in vec2 aPosition;
out vec2 vUv;
void main() {
    vUv = aPosition * 0.5 + 0.5;
    gl_Position = vec4(aPosition, 0.0, 1.0);
}
)";

constexpr const char* kFragment = R"(#version 330 core
in vec2 vUv;
uniform sampler2D uTexture;
out vec4 fragColor;
void main() { fragColor = texture(uTexture, vUv); }
)";

constexpr int kTextureSide = 256;

}  // namespace

bool FloorFrame::Init(std::string* error) {
    gl_ = new Api();
    // `type` is a type, which cannot be put in parentheses.
    // NOLINTBEGIN(bugprone-macro-parentheses)
#define FLOOR_LOAD(type, name)                                             \
    gl_->name = reinterpret_cast<type>(SDL_GL_GetProcAddress("gl" #name)); \
    if (gl_->name == nullptr) {                                            \
        *error = "the OpenGL context lacks gl" #name;                      \
        return false;                                                      \
    }
    // NOLINTEND(bugprone-macro-parentheses)
    FLOOR_GL_FUNCTIONS(FLOOR_LOAD)
#undef FLOOR_LOAD
    const Api& gl = *gl_;
    const auto shader = [&](GLenum kind, const char* source) {
        const GLuint s = gl.CreateShader(kind);
        gl.ShaderSource(s, 1, &source, nullptr);
        gl.CompileShader(s);
        GLint ok = 0;
        gl.GetShaderiv(s, GL_COMPILE_STATUS, &ok);
        return ok != 0 ? s : 0u;
    };
    const GLuint vertex = shader(GL_VERTEX_SHADER, kVertex);
    const GLuint fragment = shader(GL_FRAGMENT_SHADER, kFragment);
    if (vertex == 0 || fragment == 0) {
        *error = "a shader does not compile";
        return false;
    }
    program_ = gl.CreateProgram();
    gl.AttachShader(program_, vertex);
    gl.AttachShader(program_, fragment);
    gl.BindAttribLocation(program_, 0, "aPosition");
    gl.LinkProgram(program_);
    gl.DeleteShader(vertex);
    gl.DeleteShader(fragment);
    GLint linked = 0;
    gl.GetProgramiv(program_, GL_LINK_STATUS, &linked);
    if (linked == 0) {
        *error = "the program does not link";
        return false;
    }

    const float quad[] = {-1, -1, 1, -1, 1, 1, -1, -1, 1, 1, -1, 1};
    gl.GenVertexArrays(1, &vao_);
    gl.BindVertexArray(vao_);
    gl.GenBuffers(1, &vbo_);
    gl.BindBuffer(GL_ARRAY_BUFFER, vbo_);
    gl.BufferData(GL_ARRAY_BUFFER, sizeof(quad), quad, GL_STATIC_DRAW);
    gl.EnableVertexAttribArray(0);
    gl.VertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 0, nullptr);

    // A half-transparent checker, so that the blend has something to do everywhere.
    std::vector<unsigned char> texels(static_cast<size_t>(kTextureSide) * kTextureSide * 4);
    for (int y = 0; y < kTextureSide; ++y) {
        for (int x = 0; x < kTextureSide; ++x) {
            unsigned char* t = &texels[(static_cast<size_t>(y) * kTextureSide + x) * 4];
            const bool dark = ((x / 32) + (y / 32)) % 2 == 0;
            t[0] = dark ? 40 : 230;
            t[1] = 140;
            t[2] = dark ? 220 : 60;
            t[3] = 160;
        }
    }
    gl.GenTextures(1, &texture_);
    gl.BindTexture(GL_TEXTURE_2D, texture_);
    gl.TexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, kTextureSide, kTextureSide, 0, GL_RGBA,
                  GL_UNSIGNED_BYTE, texels.data());
    gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    return true;
}

FloorFrame::~FloorFrame() {
    if (gl_ == nullptr) {
        return;
    }
    if (gl_->DeleteProgram != nullptr) {
        gl_->DeleteProgram(program_);
        gl_->DeleteBuffers(1, &vbo_);
        gl_->DeleteVertexArrays(1, &vao_);
        gl_->DeleteTextures(1, &texture_);
    }
    delete gl_;
}

void FloorFrame::Draw(int32_t width, int32_t height) const {
    const Api& gl = *gl_;
    gl.Viewport(0, 0, width, height);
    gl.ClearColor(0.5f, 0.7f, 0.9f, 1.0f);
    gl.Clear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    gl.Enable(GL_BLEND);
    gl.BlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    gl.UseProgram(program_);
    gl.BindVertexArray(vao_);
    gl.BindTexture(GL_TEXTURE_2D, texture_);
    gl.DrawArrays(GL_TRIANGLES, 0, 6);
}

void FloorFrame::Finish() const { gl_->Finish(); }

bool FloorFrame::WritePicture(const std::string& path, int32_t width, int32_t height,
                              std::string* error) const {
    std::vector<unsigned char> rgb(static_cast<size_t>(width) * static_cast<size_t>(height) * 3);
    gl_->PixelStorei(GL_PACK_ALIGNMENT, 1);
    gl_->ReadPixels(0, 0, width, height, GL_RGB, GL_UNSIGNED_BYTE, rgb.data());
    stbi_flip_vertically_on_write(1);
    if (stbi_write_png(path.c_str(), width, height, 3, rgb.data(), width * 3) == 0) {
        *error = "cannot write the picture " + path;
        return false;
    }
    return true;
}
