#pragma once

#include <array>
#include <cstdint>
#include <future>
#include <memory>
#include <string>
#include <vector>

#include "platform/render/gl/GlApi.h"
#include "platform/render/gl/GlProgram.h"
#include "platform/render/gl/InkBox.h"
#include "platform/render/gl/MeshBuilder.h"
#include "platform/render/gl/TextCache.h"
#include "platform/ui/Image.h"
#include "platform/ui/UiLayout.h"

class Camera;
class Engine;
class MeshRenderer;
class Text;

/// Draws an engine's scene with OpenGL 3.3 core: the main camera's view of the lit meshes,
/// trails and particle bursts, then every canvas on top. It needs a current context, made by the
/// window front end (a hidden window with the offscreen video driver works the same).
class GlRenderer {
  public:
    struct FrameStats {
        int32_t drawCalls = 0;
        int32_t meshTriangles = 0;  ///< of the meshes drawn, before any is culled
    };

    /// Loads the GL functions, builds shaders, meshes and sprite textures. Null, with `error`
    /// saying why, when the context cannot do it.
    static std::unique_ptr<GlRenderer> Create(const std::string& fontPath, std::string* error);
    ~GlRenderer();
    GlRenderer(const GlRenderer&) = delete;
    GlRenderer& operator=(const GlRenderer&) = delete;

    /// Draws a frame `width` x `height` pixels into the bound framebuffer. Below full scale
    /// the 3D scene is drawn smaller offscreen and stretched to the frame; the UI always at
    /// full resolution.
    void Render(Engine& engine, int32_t width, int32_t height);
    /// The 3D scene's resolution as a share of the frame's sides, from kMinSceneScale to 1.
    void SetSceneScale(float scale);
    float SceneScale() const { return sceneScale_; }
    static constexpr float kMinSceneScale = 0.25f;
    /// The frame just drawn, RGBA, top row first.
    std::vector<uint8_t> ReadPixels(int32_t width, int32_t height) const;
    /// Writes the frame just drawn as an RGB PNG; false with `error` on failure.
    bool WriteFrame(const std::string& path, int32_t width, int32_t height,
                    std::string* error) const;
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
        GLsizei curvedCount = 0;  ///< the leading indices shaded per pixel (MeshData)
    };
    struct FlatVertex {
        float position[3];
        float color[4];
    };
    /// A UI vertex carries its quad's whole look, so that a run of quads is one draw.
    struct UiVertex {
        float position[2];
        float uv[2];
        float local[2];
        float color[4];
        float size[2];
        float shape[2];  ///< corner radius, mask layer
    };
    /// A mesh to draw this frame, with its sorting key (a view depth) and its detail level.
    struct MeshDraw {
        float depth;
        int32_t level;
        int32_t order;  ///< in the registry, to keep equal keys in a fixed order
        const MeshRenderer* mesh;
    };
    /// UI quads of one mode and texture (a text's; 0 for the other modes) drawn as one run.
    struct UiBatch {
        GLint first;
        GLsizei count;
        int32_t mode;
        GLuint texture;
        Vector2 min, max;  ///< the screen box of its quads
    };

    /// How a lit or unlit mesh's pixels get their colour: a curved surface lit at each pixel,
    /// flat faces lit once a corner, or its colour as it is. One program each.
    enum class Shading : int32_t { Curved = 0, Faces, Unlit };
    static constexpr size_t kShadings = 3;

    /// What a frame's mesh pass needs from the camera and the light, worked out once a frame.
    struct SceneView {
        Matrix4 view;
        Matrix4 viewProjection;
        Matrix4 lightAxes;     ///< world directions into axes whose z is the way to the light
        Vector3 ambientLight;  ///< the light's ambient colour
        Vector3 light;         ///< the light's colour times its intensity
        float focalPx;         ///< pixels per world unit at unit distance
        float near, far;
        Vector2 halfView;  ///< tangents of the half angles of view
        Vector2 sideNorm;  ///< lengths of the side planes' normals
    };
    /// What the driver already has during a mesh pass: each call into it costs the main
    /// thread, so what is already set is not set again. A program keeps its own colour.
    struct MeshDrawState;
    /// The offscreen target the 3D scene is drawn into below full scale.
    struct SceneTarget {
        GLuint framebuffer = 0;
        GLuint color = 0;
        GLuint depth = 0;
        int32_t width = 0;  ///< pixels
        int32_t height = 0;
    };

    GlRenderer() = default;
    bool Init(const std::string& fontPath, std::string* error);
    // Start-up, one step each.
    bool BuildShaders(std::string* error);
    void BuildMeshes();
    void BuildVertexArrays();
    void UploadMesh(const MeshData& data, MeshBuffers& buffers);
    /// Starts working out the sprites' masks on a thread of their own.
    void StartSpriteMasks();
    /// The mask of `sprite` in its layer, put there the first time a frame shows it.
    const InkBox& SpriteInk(Sprite sprite);
    // The 3D scene: collect what is in view, sort it, submit it.
    void DrawScene(Engine& engine, const Camera& camera, int32_t height);
    SceneView ViewOf(Engine& engine, const Camera& camera, int32_t height) const;
    void CollectMeshes(Engine& engine, const SceneView& view);
    void SortMeshes();
    void SubmitMeshes(const std::vector<MeshDraw>& draws, bool cull, const SceneView& view,
                      MeshDrawState& state);
    void SubmitMesh(const MeshDraw& item, bool cull, const SceneView& view, MeshDrawState& state);
    void SubmitPart(Shading shading, const Matrix4 (&transforms)[2], Color color, GLsizei first,
                    GLsizei count, const SceneView& view, MeshDrawState& state);
    void DrawEffects(Engine& engine, const Matrix4& viewProjection, Vector3 cameraRight,
                     Vector3 cameraUp, Vector3 cameraPosition);
    /// Binds the scene's target at `width` x `height`, made or remade to that size.
    void BindSceneTarget(int32_t width, int32_t height);
    void DeleteSceneTarget();
    // The UI: collect its quads, put each run's quads together, submit them.
    void DrawUi(Engine& engine, int32_t width, int32_t height);
    void CollectUiQuads(Engine& engine);
    void AddImageQuad(const UiElement& e, const Image& image, Color color, Vector2 sizePx);
    void AddTextQuad(const UiElement& e, const Text& text, Color color, Vector2 sizePx);
    void ArrangeUiRuns();
    void SubmitUi(int32_t width, int32_t height);
    /// Appends a quad to this frame's UI vertices; `texture` is the text texture of mode 4.
    /// `part` (min s, min t, max s, max t) keeps only that part of the quad, in fractions of
    /// its sides from the lower left corner, with the picture where it was.
    void AddUiQuad(const std::array<Vector2, 4>& corners, Vector2 uvMax, Vector2 sizePx,
                   int32_t mode, Color color, float radius, int32_t maskLayer, GLuint texture,
                   bool flipV, Vector4 part = {0.0f, 0.0f, 1.0f, 1.0f});

    GlApi gl_;
    std::array<GlProgram, kShadings> meshPrograms_;
    GlProgram flatProgram_;
    std::array<GlProgram, 5> uiPrograms_;  ///< one per UI mode
    struct MeshUniforms {
        GLint transforms, color, shadeColor, lightAdd;
    };
    std::array<MeshUniforms, kShadings> meshAt_{};
    GLint flatViewProjectionAt_ = -1;
    struct UiUniforms {
        GLint screen, texture, masks;
    };
    std::array<UiUniforms, 5> uiAt_{};
    /// Per mesh kind, per detail level (kinds without levels use the first).
    std::array<std::array<MeshBuffers, kMeshDetailLevels>, 5> meshes_{};
    /// Per mesh kind, the farthest any of its vertices lies from its origin.
    std::array<float, 5> meshReach_{};
    GLuint flatVao_ = 0;
    GLuint flatVbo_ = 0;
    GLuint uiVao_ = 0;
    GLuint uiVbo_ = 0;
    GLuint spriteMasks_ = 0;             ///< one layer per sprite, in the order of the enumeration
    std::array<InkBox, 8> spriteInk_{};  ///< of each layer
    std::array<bool, 8> spriteBuilt_{};  ///< whether the layer holds its mask yet
    using MaskPixels = std::array<std::vector<uint8_t>, 8>;
    std::future<MaskPixels> maskWork_;  ///< the masks being worked out, until first wanted
    MaskPixels maskPixels_;             ///< each layer's, until it is in the texture
    SceneTarget sceneTarget_;
    float sceneScale_ = 1.0f;
    std::unique_ptr<TextCache> text_;
    std::vector<FlatVertex> flat_;
    std::vector<UiElement> ui_;
    std::vector<UiVertex> uiVertices_;  ///< six a quad, in the order they are drawn
    std::vector<UiVertex> uiQuads_;     ///< six a quad, in the order of the elements
    std::vector<int32_t> uiQuadBatch_;  ///< each quad's index in uiBatches_
    std::vector<UiBatch> uiBatches_;
    std::vector<MeshDraw> opaque_;
    std::vector<MeshDraw> transparent_;
    uint64_t frame_ = 0;
    FrameStats stats_;
};

/// Writes RGBA pixels (top row first) as an RGB PNG; false with `error` on failure.
bool WritePng(const std::string& path, int32_t width, int32_t height,
              const std::vector<uint8_t>& rgba, std::string* error);
