#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/render/gl/GlApi.h"
#include "platform/render/gl/GlProgram.h"
#include "platform/render/gl/TextCache.h"
#include "platform/ui/UiLayout.h"

class Camera;
class Engine;
class MeshRenderer;

/// Draws an engine's scene with OpenGL 3.3 core: the main camera's view of the lit meshes,
/// trails and particle bursts, then every canvas on top. It needs a current context, made by the
/// window front end (a hidden window with the offscreen video driver works the same).
class GlRenderer {
  public:
    struct FrameStats {
        int32_t drawCalls = 0;
    };

    /// Loads the GL functions, builds shaders, meshes and sprite textures. Null, with `error`
    /// saying why, when the context cannot do it.
    static std::unique_ptr<GlRenderer> Create(const std::string& fontPath, std::string* error);
    ~GlRenderer();
    GlRenderer(const GlRenderer&) = delete;
    GlRenderer& operator=(const GlRenderer&) = delete;

    void Render(Engine& engine, int32_t width, int32_t height);
    /// The frame just drawn, RGBA, top row first.
    std::vector<uint8_t> ReadPixels(int32_t width, int32_t height) const;
    /// Waits until the GPU (or the software rasteriser) has finished the frame.
    void Finish() const { gl_.Finish(); }
    /// The GL implementation that draws (for logs and benchmarks).
    std::string Description() const;
    /// Longest side of a picture this context can draw and read back, in pixels.
    int32_t MaxSide() const;
    const FrameStats& LastFrame() const { return stats_; }

  private:
    struct MeshBuffers {
        GLuint vao = 0;
        GLuint vbo = 0;
        GLuint ibo = 0;
        GLsizei indexCount = 0;
    };
    struct FlatVertex {
        float position[3];
        float color[4];
    };
    struct UiVertex {
        float position[2];
        float uv[2];
        float local[2];
    };

    GlRenderer() = default;
    bool Init(const std::string& fontPath, std::string* error);
    void DrawScene(Engine& engine, const Camera& camera);
    void DrawEffects(Engine& engine, const Matrix4& viewProjection, Vector3 cameraRight,
                     Vector3 cameraUp, Vector3 cameraPosition);
    void DrawUi(Engine& engine, int32_t width, int32_t height);
    void DrawUiQuad(const std::array<Vector2, 4>& corners, Vector2 uvMax, Vector2 sizePx,
                    int32_t mode, Color color, float radius, GLuint texture, bool flipV);

    GlApi gl_;
    GlProgram meshProgram_;
    GlProgram flatProgram_;
    GlProgram uiProgram_;
    struct MeshUniforms {
        GLint mvp, normalMatrix, color, lit, lightDirection, lightColor, ambient;
    } meshAt_{};
    struct UiUniforms {
        GLint screen, texture, mode, color, size, radius;
    } uiAt_{};
    std::array<MeshBuffers, 5> meshes_{};
    GLuint flatVao_ = 0;
    GLuint flatVbo_ = 0;
    GLuint uiVao_ = 0;
    GLuint uiVbo_ = 0;
    std::array<GLuint, 8> spriteTextures_{};
    std::unique_ptr<TextCache> text_;
    std::vector<FlatVertex> flat_;
    std::vector<UiElement> ui_;
    std::vector<std::pair<float, const MeshRenderer*>> transparent_;
    uint64_t frame_ = 0;
    FrameStats stats_;
};

/// Writes RGBA pixels (top row first) as an RGB PNG; false with `error` on failure.
bool WritePng(const std::string& path, int32_t width, int32_t height,
              const std::vector<uint8_t>& rgba, std::string* error);
