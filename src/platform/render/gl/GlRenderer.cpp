// The OpenGL renderer, in sections:
//   shaders      the mesh, effect and UI programs' sources
//   start-up     loading GL, building the programs, meshes, vertex arrays; sprite masks on demand
//   frame        Render: the scene at its scale (offscreen below full), then the UI on top
//   mesh pass    the view and light, collecting what is in view, sorting, submitting
//   effects      trails and particle bursts
//   UI pass      collecting the quads, arranging them in runs, submitting the runs
#include "platform/render/gl/GlRenderer.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <system_error>
#include <utility>

#include <glm/gtc/matrix_inverse.hpp>
#include <glm/gtc/type_ptr.hpp>

#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleBurst.h"
#include "platform/render/RenderRegistry.h"
#include "platform/render/TrailRenderer.h"
#include "platform/render/gl/MeshBuilder.h"
#include "platform/render/gl/SpriteMasks.h"
#include "platform/scene/Engine.h"
#include "platform/scene/SceneObject.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace {

// ---------------------------------------------------------------------------------------------
// Shaders
// ---------------------------------------------------------------------------------------------

/// GL takes an offset into the bound vertex buffer in the form of a pointer.
const void* BufferOffset(size_t bytes) {
    return reinterpret_cast<const void*>(bytes);  // NOLINT(performance-no-int-to-ptr)
}

// The mesh programs, one per shading (see GlRenderer::Shading), each made with SHADING defined:
// the software rasteriser pays for every branch a shader has at every pixel.
constexpr const char* kMeshLighting = R"(
uniform vec4 uColor;
// Of a lit shape: its colour in the ambient light alone (with its alpha), and what the light
// adds where it falls square on (its colour times the light's).
uniform vec4 uShadeColor;
uniform vec3 uLightAdd;
// The normal comes turned so that the way to the light is +z: the light falls on the surface
// by the normal's z over its length.
vec4 Lit(vec3 normal) {
    float diffuse = max(normal.z, 0.0) * inversesqrt(dot(normal, normal));
    return vec4(uShadeColor.rgb + uLightAdd * diffuse, uShadeColor.a);
}
)";

constexpr const char* kMeshVertex = R"(
in vec3 aPosition;
in vec3 aNormal;
// The model-view-projection matrix, then the one for normals (into the light's axes): set in
// one call per draw.
uniform mat4 uTransforms[2];
#if SHADING == 0
out vec3 vNormal;
#elif SHADING == 1
flat out vec4 vColor;
#endif
void main() {
#if SHADING == 0
    vNormal = mat3(uTransforms[1]) * aNormal;
#elif SHADING == 1
    // A flat face has one normal at all its corners, so its light is the same everywhere on
    // it: worked here once a corner instead of once a pixel.
    vColor = Lit(mat3(uTransforms[1]) * aNormal);
#endif
    gl_Position = uTransforms[0] * vec4(aPosition, 1.0);
}
)";

constexpr const char* kMeshFragment = R"(
#if SHADING == 0
in vec3 vNormal;
#elif SHADING == 1
flat in vec4 vColor;
#endif
out vec4 fragColor;
void main() {
#if SHADING == 0
    fragColor = Lit(vNormal);
#elif SHADING == 1
    fragColor = vColor;
#else
    fragColor = uColor;
#endif
}
)";

constexpr const char* kFlatVertex = R"(#version 330 core
in vec3 aPosition;
in vec4 aColor;
uniform mat4 uViewProjection;
out vec4 vColor;
void main() {
    vColor = aColor;
    gl_Position = uViewProjection * vec4(aPosition, 1.0);
}
)";

constexpr const char* kFlatFragment = R"(#version 330 core
in vec4 vColor;
out vec4 fragColor;
void main() { fragColor = vColor; }
)";

// The UI is flat on the screen (w is 1 everywhere), so its inputs need no perspective
// correction: the same values, without a division and a product a pixel for each of them. The
// browser's shading language has no such qualifier.
constexpr const char* kScreenLinear = R"(
#ifdef GL_ES
#define SCREEN_LINEAR
#else
#define SCREEN_LINEAR noperspective
#endif
)";

constexpr const char* kUiVertex = R"(
in vec2 aPosition;
in vec2 aUv;
in vec2 aLocal;
in vec4 aColor;
in vec2 aSize;
in vec2 aShape;
uniform vec2 uScreen;
SCREEN_LINEAR out vec2 vUv;
SCREEN_LINEAR out vec2 vLocal;
flat out vec4 vColor;
flat out vec2 vSize;
flat out float vRadius;
flat out float vLayer;
void main() {
    vUv = aUv;
    vLocal = aLocal;
    vColor = aColor;
    vSize = aSize;
    vRadius = aShape.x;
    vLayer = aShape.y;
    gl_Position = vec4(aPosition / uScreen * 2.0 - 1.0, 0.0, 1.0);
}
)";

// Modes: 0 plain, 1 rounded rectangle, 2 ellipse (both exact at any size), 3 coverage mask,
// 4 text (white glyphs whose alpha is the coverage). Each mode is a program of its own: the
// software rasteriser runs every branch of a shader for every pixel, so one shader for all
// would pay for two texture reads and both shape tests everywhere.
constexpr const char* kUiFragment = R"(
SCREEN_LINEAR in vec2 vUv;
SCREEN_LINEAR in vec2 vLocal;
flat in vec4 vColor;
flat in vec2 vSize;
flat in float vRadius;
flat in float vLayer;
uniform sampler2D uTexture;
uniform sampler2DArray uMasks;
out vec4 fragColor;
void main() {
    float a = 1.0;
#if MODE == 1
    vec2 q = abs(vLocal - vSize * 0.5) - (vSize * 0.5 - vec2(vRadius));
    float d = length(max(q, 0.0)) + min(max(q.x, q.y), 0.0) - vRadius;
    a = clamp(0.5 - d, 0.0, 1.0);
#elif MODE == 2
    vec2 p = vLocal / vSize * 2.0 - 1.0;
    float d = (length(p) - 1.0) * min(vSize.x, vSize.y) * 0.5;
    a = clamp(0.5 - d, 0.0, 1.0);
#elif MODE == 3
    a = texture(uMasks, vec3(vUv, vLayer)).r;
#elif MODE == 4
    a = texture(uTexture, vUv).a;
#endif
    fragColor = vec4(vColor.rgb, vColor.a * a);
}
)";

// The software rasteriser starts on what it has been given only at a flush. Without one, its
// threads wait until the frame is handed over whole, so this thread's vertex work and their
// pixels run one after the other; in parts, they draw the first parts while this thread works
// the rest. Each flush starts a new batch in the driver at a small cost of its own: parts of a
// few thousand triangles gave the fastest frames, far smaller ones were slower again (2,000
// and 8,000 measured the same, 16,000 slower: do not retry).
constexpr int32_t kTrianglesPerFlush = 4000;

constexpr int32_t kSpriteSize = 128;
constexpr int32_t kSpriteLayers = 8;  // every sprite of the enumeration

/// The part of a quad (fractions of its sides from the lower left) that shows the ink of a
/// picture `width` x `height` texels, drawn top row up, whose left `uMax` fills the quad's
/// width. The rest is blank: drawing it would blend nothing at full cost.
Vector4 InkPart(const InkBox& ink, float width, float height, float uMax) {
    return {static_cast<float>(ink.minX) / width / uMax,
            1.0f - static_cast<float>(ink.maxY) / height,
            std::min(static_cast<float>(ink.maxX) / width / uMax, 1.0f),
            1.0f - static_cast<float>(ink.minY) / height};
}

void SetMatrix(const GlApi& gl, GLint location, const Matrix4& m) {
    gl.UniformMatrix4fv(location, 1, GL_FALSE, glm::value_ptr(m));
}

void SetColor(const GlApi& gl, GLint location, Color c) {
    const float v[4] = {c.r, c.g, c.b, c.a};
    gl.Uniform4fv(location, 1, v);
}

void SetVector(const GlApi& gl, GLint location, Vector3 v) {
    gl.Uniform3fv(location, 1, glm::value_ptr(v));
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// Start-up
// ---------------------------------------------------------------------------------------------

std::unique_ptr<GlRenderer> GlRenderer::Create(const std::string& fontPath, std::string* error) {
    std::unique_ptr<GlRenderer> renderer(new GlRenderer());
    if (!renderer->Init(fontPath, error)) {
        return nullptr;
    }
    return renderer;
}

void GlRenderer::UploadMesh(const MeshData& data, MeshBuffers& b) {
    gl_.GenVertexArrays(1, &b.vao);
    gl_.BindVertexArray(b.vao);
    gl_.GenBuffers(1, &b.vbo);
    gl_.BindBuffer(GL_ARRAY_BUFFER, b.vbo);
    gl_.BufferData(GL_ARRAY_BUFFER,
                   static_cast<GLsizeiptr>(data.vertices.size() * sizeof(MeshData::Vertex)),
                   data.vertices.data(), GL_STATIC_DRAW);
    gl_.GenBuffers(1, &b.ibo);
    gl_.BindBuffer(GL_ELEMENT_ARRAY_BUFFER, b.ibo);
    gl_.BufferData(GL_ELEMENT_ARRAY_BUFFER,
                   static_cast<GLsizeiptr>(data.indices.size() * sizeof(uint32_t)),
                   data.indices.data(), GL_STATIC_DRAW);
    gl_.EnableVertexAttribArray(0);
    gl_.VertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(MeshData::Vertex), nullptr);
    gl_.EnableVertexAttribArray(1);
    gl_.VertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, sizeof(MeshData::Vertex),
                            BufferOffset(offsetof(MeshData::Vertex, normal)));
    b.indexCount = static_cast<GLsizei>(data.indices.size());
    b.curvedCount = static_cast<GLsizei>(data.curvedIndices);
}

bool GlRenderer::Init(const std::string& fontPath, std::string* error) {
    const char* missing = nullptr;
    if (!gl_.Load(&missing)) {
        *error = std::string("the OpenGL context lacks ") + missing;
        return false;
    }
    StartSpriteMasks();
    if (!BuildShaders(error)) {
        return false;
    }
    BuildMeshes();
    BuildVertexArrays();
    text_ = std::make_unique<TextCache>(gl_, fontPath);
    return true;
}

bool GlRenderer::BuildShaders(std::string* error) {
    for (size_t shading = 0; shading < meshPrograms_.size(); ++shading) {
        const std::string head =
            "#version 330 core\n#define SHADING " + std::to_string(shading) + "\n" + kMeshLighting;
        GlProgram& program = meshPrograms_[shading];
        if (!program.Build(gl_, (head + kMeshVertex).c_str(), (head + kMeshFragment).c_str(),
                           {"aPosition", "aNormal"}, error)) {
            return false;
        }
        meshAt_[shading] = {program.Uniform("uTransforms"), program.Uniform("uColor"),
                            program.Uniform("uShadeColor"), program.Uniform("uLightAdd")};
    }
    if (!flatProgram_.Build(gl_, kFlatVertex, kFlatFragment, {"aPosition", "aColor"}, error)) {
        return false;
    }
    flatViewProjectionAt_ = flatProgram_.Uniform("uViewProjection");
    const std::string vertex = std::string("#version 330 core\n") + kScreenLinear + kUiVertex;
    for (size_t mode = 0; mode < uiPrograms_.size(); ++mode) {
        const std::string fragment = "#version 330 core\n#define MODE " + std::to_string(mode) +
                                     "\n" + kScreenLinear + kUiFragment;
        GlProgram& program = uiPrograms_[mode];
        if (!program.Build(gl_, vertex.c_str(), fragment.c_str(),
                           {"aPosition", "aUv", "aLocal", "aColor", "aSize", "aShape"}, error)) {
            return false;
        }
        uiAt_[mode] = {program.Uniform("uScreen"), program.Uniform("uTexture"),
                       program.Uniform("uMasks")};
    }
    return true;
}

void GlRenderer::BuildMeshes() {
    for (int32_t kind = 0; kind < static_cast<int32_t>(meshes_.size()); ++kind) {
        const auto mesh = static_cast<Mesh>(kind);
        const int32_t levels = MeshHasDetailLevels(mesh) ? kMeshDetailLevels : 1;
        for (int32_t level = 0; level < levels; ++level) {
            const MeshData data = BuildMesh(mesh, level);
            for (const MeshData::Vertex& v : data.vertices) {
                float& reach = meshReach_[static_cast<size_t>(kind)];
                reach = std::max(reach,
                                 glm::length(Vector3{v.position[0], v.position[1], v.position[2]}));
            }
            UploadMesh(data, meshes_[static_cast<size_t>(kind)][static_cast<size_t>(level)]);
        }
    }
}

void GlRenderer::BuildVertexArrays() {
    gl_.GenVertexArrays(1, &flatVao_);
    gl_.BindVertexArray(flatVao_);
    gl_.GenBuffers(1, &flatVbo_);
    gl_.BindBuffer(GL_ARRAY_BUFFER, flatVbo_);
    gl_.EnableVertexAttribArray(0);
    gl_.VertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(FlatVertex), nullptr);
    gl_.EnableVertexAttribArray(1);
    gl_.VertexAttribPointer(1, 4, GL_FLOAT, GL_FALSE, sizeof(FlatVertex),
                            BufferOffset(offsetof(FlatVertex, color)));

    gl_.GenVertexArrays(1, &uiVao_);
    gl_.BindVertexArray(uiVao_);
    gl_.GenBuffers(1, &uiVbo_);
    gl_.BindBuffer(GL_ARRAY_BUFFER, uiVbo_);
    const std::pair<GLint, size_t> uiAttributes[] = {
        {2, offsetof(UiVertex, position)}, {2, offsetof(UiVertex, uv)},
        {2, offsetof(UiVertex, local)},    {4, offsetof(UiVertex, color)},
        {2, offsetof(UiVertex, size)},     {2, offsetof(UiVertex, shape)}};
    for (GLuint attribute = 0; attribute < std::size(uiAttributes); ++attribute) {
        gl_.EnableVertexAttribArray(attribute);
        gl_.VertexAttribPointer(attribute, uiAttributes[attribute].first, GL_FLOAT, GL_FALSE,
                                sizeof(UiVertex), BufferOffset(uiAttributes[attribute].second));
    }
    gl_.BindVertexArray(0);
    gl_.PixelStorei(GL_UNPACK_ALIGNMENT, 1);
}

void GlRenderer::StartSpriteMasks() {
    // The masks of the first frame's icons take about as long to work out as the shaders take
    // to build, so another core does them meanwhile instead of the first frame waiting.
    const auto work = [] {
        MaskPixels masks;
        for (size_t layer = 0; layer < masks.size(); ++layer) {
            const auto sprite = static_cast<Sprite>(layer);
            if (SpriteHasMask(sprite)) {
                masks[layer] = SpriteMask(sprite, kSpriteSize);
            }
        }
        return masks;
    };
#ifdef __EMSCRIPTEN__
    maskWork_ = std::async(std::launch::deferred, work);  // the page has no threads
#else
    try {
        maskWork_ = std::async(std::launch::async, work);
    } catch (const std::system_error&) {
        maskWork_ = std::async(std::launch::deferred, work);  // no thread to spare: at first use
    }
#endif
}

const InkBox& GlRenderer::SpriteInk(Sprite sprite) {
    const auto layer = static_cast<size_t>(sprite);
    if (spriteBuilt_[layer]) {
        return spriteInk_[layer];
    }
    if (maskWork_.valid()) {
        maskPixels_ = maskWork_.get();  // waits while the worker is still on them
    }
    // Every mask in one array texture, so that icons of any kind share a draw. Each layer is
    // sampled and clamped at its edges exactly as a texture of its own, filled when a frame
    // first shows its sprite.
    if (spriteMasks_ == 0) {
        gl_.GenTextures(1, &spriteMasks_);
        gl_.BindTexture(GL_TEXTURE_2D_ARRAY, spriteMasks_);
        gl_.TexImage3D(GL_TEXTURE_2D_ARRAY, 0, GL_R8, kSpriteSize, kSpriteSize, kSpriteLayers, 0,
                       GL_RED, GL_UNSIGNED_BYTE, nullptr);
        gl_.TexParameteri(GL_TEXTURE_2D_ARRAY, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        gl_.TexParameteri(GL_TEXTURE_2D_ARRAY, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        gl_.TexParameteri(GL_TEXTURE_2D_ARRAY, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        gl_.TexParameteri(GL_TEXTURE_2D_ARRAY, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    } else {
        gl_.BindTexture(GL_TEXTURE_2D_ARRAY, spriteMasks_);
    }
    std::vector<uint8_t> mask = std::move(maskPixels_[layer]);
    if (mask.empty()) {
        mask = SpriteMask(sprite, kSpriteSize);
    }
    spriteInk_[layer] = InkBox::Of(mask.data(), kSpriteSize, kSpriteSize, 1, kSpriteSize);
    gl_.TexSubImage3D(GL_TEXTURE_2D_ARRAY, 0, 0, 0, static_cast<GLint>(layer), kSpriteSize,
                      kSpriteSize, 1, GL_RED, GL_UNSIGNED_BYTE, mask.data());
    gl_.BindTexture(GL_TEXTURE_2D_ARRAY, 0);
    spriteBuilt_[layer] = true;
    return spriteInk_[layer];
}

GlRenderer::~GlRenderer() {
    if (gl_.DeleteBuffers == nullptr) {
        return;  // never loaded: nothing was made
    }
    text_.reset();
    for (auto& levels : meshes_) {
        for (MeshBuffers& b : levels) {
            if (b.vao != 0) {
                gl_.DeleteBuffers(1, &b.vbo);
                gl_.DeleteBuffers(1, &b.ibo);
                gl_.DeleteVertexArrays(1, &b.vao);
            }
        }
    }
    gl_.DeleteBuffers(1, &flatVbo_);
    gl_.DeleteVertexArrays(1, &flatVao_);
    gl_.DeleteBuffers(1, &uiVbo_);
    gl_.DeleteVertexArrays(1, &uiVao_);
    DeleteSceneTarget();
    if (spriteMasks_ != 0) {
        gl_.DeleteTextures(1, &spriteMasks_);
    }
}

std::string GlRenderer::Description() const {
    const auto* renderer = reinterpret_cast<const char*>(gl_.GetString(GL_RENDERER));
    const auto* version = reinterpret_cast<const char*>(gl_.GetString(GL_VERSION));
    return std::string(renderer != nullptr ? renderer : "?") + ", OpenGL " +
           (version != nullptr ? version : "?");
}

int32_t GlRenderer::MaxSide() const {
    GLint viewport[2] = {0, 0};
    GLint renderbuffer = 0;
    gl_.GetIntegerv(GL_MAX_VIEWPORT_DIMS, viewport);
    gl_.GetIntegerv(GL_MAX_RENDERBUFFER_SIZE, &renderbuffer);
    return std::min({viewport[0], viewport[1], renderbuffer});
}

// ---------------------------------------------------------------------------------------------
// Frame
// ---------------------------------------------------------------------------------------------

void GlRenderer::SetSceneScale(float scale) {
    sceneScale_ = std::clamp(std::isfinite(scale) ? scale : 1.0f, kMinSceneScale, 1.0f);
}

void GlRenderer::Render(Engine& engine, int32_t width, int32_t height) {
    ++frame_;
    stats_ = {};
    Camera* camera = Camera::Main(engine);
    const Color background =
        camera != nullptr ? camera->BackgroundColor() : Color{0.08f, 0.08f, 0.1f, 1.0f};
    const int32_t sceneWidth =
        std::max(1, static_cast<int32_t>(std::lround(static_cast<float>(width) * sceneScale_)));
    const int32_t sceneHeight =
        std::max(1, static_cast<int32_t>(std::lround(static_cast<float>(height) * sceneScale_)));
    const bool scaled = camera != nullptr && (sceneWidth < width || sceneHeight < height);
    GLint frameBuffer = 0;
    if (scaled) {
        gl_.GetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &frameBuffer);
        BindSceneTarget(sceneWidth, sceneHeight);
        gl_.Viewport(0, 0, sceneWidth, sceneHeight);
    } else {
        gl_.Viewport(0, 0, width, height);
    }
    // Measured and dropped (bench/RESULTS.md): keeping depth between frames in alternating
    // halves of its range (wrong where a pixel is not drawn every frame) and a scissored clear
    // (no cheaper on the software rasteriser). A 16-bit depth buffer would make the ground's
    // layers, 1 cm apart, fight.
    gl_.ClearColor(background.r, background.g, background.b, 1.0f);
    gl_.DepthMask(GL_TRUE);
    gl_.Clear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    // The clear alone is a good share of the software rasteriser's work: handed over at once, it
    // is done while this thread sorts the scene and works the first meshes.
    gl_.Flush();
    gl_.Enable(GL_BLEND);
    gl_.BlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    if (camera != nullptr) {
        DrawScene(engine, *camera, scaled ? sceneHeight : height);
    }
    if (scaled) {
        // The scene stretched over the whole frame, which needs no clear of its own: every
        // pixel is written.
        gl_.BindFramebuffer(GL_DRAW_FRAMEBUFFER, static_cast<GLuint>(frameBuffer));
        gl_.BlitFramebuffer(0, 0, sceneWidth, sceneHeight, 0, 0, width, height, GL_COLOR_BUFFER_BIT,
                            GL_LINEAR);
        gl_.BindFramebuffer(GL_READ_FRAMEBUFFER, static_cast<GLuint>(frameBuffer));
        gl_.Viewport(0, 0, width, height);
    }
    DrawUi(engine, width, height);
    text_->Trim(frame_);
}

void GlRenderer::BindSceneTarget(int32_t width, int32_t height) {
    SceneTarget& t = sceneTarget_;
    if (t.framebuffer == 0 || t.width != width || t.height != height) {
        DeleteSceneTarget();
        gl_.GenFramebuffers(1, &t.framebuffer);
        gl_.BindFramebuffer(GL_FRAMEBUFFER, t.framebuffer);
        gl_.GenRenderbuffers(1, &t.color);
        gl_.BindRenderbuffer(GL_RENDERBUFFER, t.color);
        gl_.RenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, width, height);
        gl_.FramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, t.color);
        gl_.GenRenderbuffers(1, &t.depth);
        gl_.BindRenderbuffer(GL_RENDERBUFFER, t.depth);
        gl_.RenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, width, height);
        gl_.FramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, t.depth);
        gl_.BindRenderbuffer(GL_RENDERBUFFER, 0);
        t.width = width;
        t.height = height;
        return;  // bound for reading and drawing
    }
    gl_.BindFramebuffer(GL_FRAMEBUFFER, t.framebuffer);
}

void GlRenderer::DeleteSceneTarget() {
    SceneTarget& t = sceneTarget_;
    if (t.framebuffer != 0) {
        gl_.DeleteFramebuffers(1, &t.framebuffer);
        gl_.DeleteRenderbuffers(1, &t.color);
        gl_.DeleteRenderbuffers(1, &t.depth);
    }
    t = {};
}

// ---------------------------------------------------------------------------------------------
// Mesh pass: the view and light, the meshes in view with their detail, their order, and
// their submission with the driver's state kept in MeshDrawState.
// ---------------------------------------------------------------------------------------------

struct GlRenderer::MeshDrawState {
    int32_t unflushed = 0;  ///< triangles handed over since the last flush
    int32_t cull = -1;      ///< -1 unknown, 0 off, else the front face
    std::array<Color, kShadings> lastColor{};
    std::array<bool, kShadings> colorSet{};
    Shading program = static_cast<Shading>(-1);
    GLuint vao = 0;
};

GlRenderer::SceneView GlRenderer::ViewOf(Engine& engine, const Camera& camera,
                                         int32_t height) const {
    const RenderRegistry& registry = RenderRegistry::Of(engine);
    SceneView v{};
    v.view = camera.ViewMatrix();
    const Matrix4 projection = camera.ProjectionMatrix();
    v.viewProjection = projection * v.view;

    Vector3 lightDirection = glm::normalize(Vector3{0.35f, -0.7f, 0.6f});
    Color lightColor{1.0f, 0.98f, 0.92f, 1.0f};
    Color ambient{0.35f, 0.37f, 0.42f, 1.0f};
    if (const auto& lights = registry.List<Light>(); !lights.empty()) {
        const Light& light = *lights.front();
        lightDirection = light.GetTransform().Forward();
        lightColor = light.GetColor() * light.Intensity();
        ambient = light.Ambient();
    }
    const Vector3 toLight = -lightDirection;
    const Vector3 side = glm::normalize(glm::cross(
        std::abs(toLight.x) < 0.9f ? Vector3{1.0f, 0.0f, 0.0f} : Vector3{0.0f, 1.0f, 0.0f},
        toLight));
    v.lightAxes = Matrix4(glm::transpose(glm::mat3(side, glm::cross(toLight, side), toLight)));
    v.ambientLight = {ambient.r, ambient.g, ambient.b};
    v.light = {lightColor.r, lightColor.g, lightColor.b};

    // To size each round shape's detail by the pixels it covers in the picture drawn.
    v.focalPx =
        static_cast<float>(height) * 0.5f / std::tan(glm::radians(camera.FieldOfView()) * 0.5f);
    v.near = camera.NearClip();
    v.far = camera.FarClip();
    // As the projection has them: the sides of the view lean out by these per unit ahead.
    v.halfView = {1.0f / projection[0][0], 1.0f / projection[1][1]};
    v.sideNorm = {std::sqrt(1.0f + v.halfView.x * v.halfView.x),
                  std::sqrt(1.0f + v.halfView.y * v.halfView.y)};
    return v;
}

void GlRenderer::DrawScene(Engine& engine, const Camera& camera, int32_t height) {
    const SceneView view = ViewOf(engine, camera, height);
    gl_.Enable(GL_DEPTH_TEST);
    CollectMeshes(engine, view);
    SortMeshes();

    // Opaque shapes without blending (their alpha is 1, so it would change nothing); see-through
    // ones after them, blended, without writing depth, inside and all.
    MeshDrawState state;
    gl_.Disable(GL_BLEND);
    gl_.DepthFunc(GL_LESS);  // see SortMeshes
    SubmitMeshes(opaque_, true, view, state);
    gl_.DepthFunc(GL_LEQUAL);  // a see-through skin on an opaque surface still shows
    gl_.Enable(GL_BLEND);
    gl_.DepthMask(GL_FALSE);
    SubmitMeshes(transparent_, false, view, state);
    gl_.Disable(GL_CULL_FACE);
    const Transform& eye = camera.GetTransform();
    DrawEffects(engine, view.viewProjection, eye.Right(), eye.Up(), eye.Position());
    gl_.DepthMask(GL_TRUE);
    gl_.Disable(GL_DEPTH_TEST);
}

void GlRenderer::CollectMeshes(Engine& engine, const SceneView& v) {
    opaque_.clear();
    transparent_.clear();
    const auto& meshes = RenderRegistry::Of(engine).List<MeshRenderer>();
    for (size_t i = 0; i < meshes.size(); ++i) {
        const MeshRenderer* mesh = meshes[i];
        const Matrix4& model = mesh->GetTransform().LocalToWorld();
        const float radius =
            0.5f * std::max({glm::length(Vector3(model[0])), glm::length(Vector3(model[1])),
                             glm::length(Vector3(model[2]))});
        const Vector3 centre(v.view * model[3]);
        const float depth = centre.z;
        // A shape wholly outside the view draws no pixel: it is left out before its vertices
        // are worked. Its bounds are a ball round its origin through its farthest vertex, which
        // no linear map stretches by more than the root of its squared entries' sum (with a
        // hair more for rounding).
        const glm::mat3 linear(model);
        const float stretch =
            std::sqrt(glm::dot(linear[0], linear[0]) + glm::dot(linear[1], linear[1]) +
                      glm::dot(linear[2], linear[2]));
        const float reach =
            meshReach_[static_cast<size_t>(mesh->GetMesh())] * stretch * 1.01f + 1e-4f;
        if (depth + reach < v.near || depth - reach > v.far ||
            (std::abs(centre.x) - depth * v.halfView.x) / v.sideNorm.x > reach ||
            (std::abs(centre.y) - depth * v.halfView.y) / v.sideNorm.y > reach) {
            continue;
        }
        const int32_t level =
            MeshHasDetailLevels(mesh->GetMesh())
                ? MeshDetailFor(radius * v.focalPx / std::max(depth - radius, v.near))
                : 0;
        if (mesh->GetColor().a < 1.0f) {
            transparent_.push_back({depth, level, static_cast<int32_t>(i), mesh});
        } else {
            opaque_.push_back({depth + radius, level, static_cast<int32_t>(i), mesh});
        }
    }
}

void GlRenderer::SortMeshes() {
    // Opaque shapes nearest first, so that the depth test turns away what they hide before it
    // is shaded; by the far side of their bounds, so that a floor comes after what stands on it.
    // Where two surfaces have the same depth (a shape made twice, a part set into another),
    // the first drawn keeps the pixel (a strict test), and of equal keys the one made later
    // goes first; a part made on a larger, earlier shape has the nearer key anyway. So the one
    // made later shows there, as when shapes were drawn in the order they were made.
    std::sort(opaque_.begin(), opaque_.end(), [](const MeshDraw& a, const MeshDraw& b) {
        return a.depth < b.depth || (a.depth == b.depth && a.order > b.order);
    });
    // See-through shapes farthest first.
    std::sort(transparent_.begin(), transparent_.end(),
              [](const MeshDraw& a, const MeshDraw& b) { return a.depth > b.depth; });
}

void GlRenderer::SubmitMeshes(const std::vector<MeshDraw>& draws, bool cull, const SceneView& view,
                              MeshDrawState& state) {
    for (const MeshDraw& item : draws) {
        SubmitMesh(item, cull, view, state);
    }
}

void GlRenderer::SubmitMesh(const MeshDraw& item, bool cull, const SceneView& view,
                            MeshDrawState& state) {
    const MeshRenderer& mesh = *item.mesh;
    const Matrix4& model = mesh.GetTransform().LocalToWorld();
    const Mesh kind = mesh.GetMesh();
    // A closed shape shows only its outside: the inside is hidden behind it whenever it is
    // opaque. A mirroring transform turns its triangles the other way round.
    const int32_t wanted = !cull || kind == Mesh::Quad                 ? 0
                           : glm::determinant(glm::mat3(model)) < 0.0f ? GL_CCW
                                                                       : GL_CW;
    if (wanted != state.cull) {
        if (wanted == 0) {
            gl_.Disable(GL_CULL_FACE);
        } else {
            if (state.cull <= 0) {
                gl_.Enable(GL_CULL_FACE);
            }
            gl_.FrontFace(static_cast<GLenum>(wanted));
        }
        state.cull = wanted;
    }
    const Matrix4 transforms[2] = {view.viewProjection * model,
                                   view.lightAxes * glm::inverseTranspose(model)};
    const MeshBuffers& b = meshes_[static_cast<size_t>(kind)][static_cast<size_t>(item.level)];
    if (b.vao != state.vao) {
        gl_.BindVertexArray(b.vao);
        state.vao = b.vao;
    }
    const Color color = mesh.GetColor();
    if (!mesh.Lit()) {
        SubmitPart(Shading::Unlit, transforms, color, 0, b.indexCount, view, state);
    } else {
        // Curved triangles first, flat faces after, as they lie in the buffer: a see-through
        // shape blends them in that order.
        if (b.curvedCount > 0) {
            SubmitPart(Shading::Curved, transforms, color, 0, b.curvedCount, view, state);
        }
        if (b.indexCount > b.curvedCount) {
            SubmitPart(Shading::Faces, transforms, color, b.curvedCount,
                       b.indexCount - b.curvedCount, view, state);
        }
    }
    stats_.meshTriangles += b.indexCount / 3;
}

void GlRenderer::SubmitPart(Shading shading, const Matrix4 (&transforms)[2], Color color,
                            GLsizei first, GLsizei count, const SceneView& view,
                            MeshDrawState& state) {
    const auto s = static_cast<size_t>(shading);
    if (shading != state.program) {
        gl_.UseProgram(meshPrograms_[s].Id());
        state.program = shading;
    }
    gl_.UniformMatrix4fv(meshAt_[s].transforms, 2, GL_FALSE, glm::value_ptr(transforms[0]));
    const Color& last = state.lastColor[s];
    if (!state.colorSet[s] || color.r != last.r || color.g != last.g || color.b != last.b ||
        color.a != last.a) {
        if (shading == Shading::Unlit) {
            SetColor(gl_, meshAt_[s].color, color);
        } else {
            const Vector3 rgb{color.r, color.g, color.b};
            const Vector3 shade = rgb * view.ambientLight;
            SetColor(gl_, meshAt_[s].shadeColor, {shade.x, shade.y, shade.z, color.a});
            SetVector(gl_, meshAt_[s].lightAdd, rgb * view.light);
        }
        state.lastColor[s] = color;
        state.colorSet[s] = true;
    }
    gl_.DrawElements(GL_TRIANGLES, count, GL_UNSIGNED_INT,
                     BufferOffset(static_cast<size_t>(first) * sizeof(uint32_t)));
    ++stats_.drawCalls;
    state.unflushed += count / 3;
    if (state.unflushed >= kTrianglesPerFlush) {
        gl_.Flush();
        state.unflushed = 0;
    }
}

// ---------------------------------------------------------------------------------------------
// Effects: trails and particle bursts, flat coloured triangles in one draw
// ---------------------------------------------------------------------------------------------

void GlRenderer::DrawEffects(Engine& engine, const Matrix4& viewProjection, Vector3 cameraRight,
                             Vector3 cameraUp, Vector3 cameraPosition) {
    const RenderRegistry& registry = RenderRegistry::Of(engine);
    const double now = engine.Clock().time;
    flat_.clear();
    const auto vertex = [&](Vector3 p, Color c) {
        flat_.push_back({{p.x, p.y, p.z}, {c.r, c.g, c.b, c.a}});
    };
    const auto quad = [&](Vector3 a, Vector3 b, Vector3 c, Vector3 d, Color ca, Color cb) {
        vertex(a, ca);
        vertex(b, ca);
        vertex(c, cb);
        vertex(a, ca);
        vertex(c, cb);
        vertex(d, cb);
    };

    for (const TrailRenderer* trail : registry.List<TrailRenderer>()) {
        const int32_t n = trail->PointCount();
        const float life = std::max(trail->ShownTime(), 1e-3f);
        const auto sideAt = [&](int32_t i) {
            const Vector3 p = trail->PointAt(i).position;
            const Vector3 along = trail->PointAt(std::min(i + 1, n - 1)).position -
                                  trail->PointAt(std::max(i - 1, 0)).position;
            Vector3 side = glm::cross(along, cameraPosition - p);
            const float length = glm::length(side);
            return length > 1e-6f ? side * (0.5f * trail->Width() / length) : Vector3{0.0f};
        };
        const auto colorAt = [&](int32_t i) {
            Color c = trail->GetColor();
            c.a *= std::clamp(1.0f - static_cast<float>(now - trail->PointAt(i).born) / life, 0.0f,
                              1.0f);
            return c;
        };
        for (int32_t i = 0; i + 1 < n; ++i) {
            const Vector3 p0 = trail->PointAt(i).position;
            const Vector3 p1 = trail->PointAt(i + 1).position;
            const Vector3 s0 = sideAt(i);
            const Vector3 s1 = sideAt(i + 1);
            quad(p0 - s0, p0 + s0, p1 + s1, p1 - s1, colorAt(i), colorAt(i + 1));
        }
    }
    for (const ParticleBurst* burst : registry.List<ParticleBurst>()) {
        const ParticleBurstSettings& s = burst->Settings();
        for (const ParticleBurst::Particle& p : burst->Particles()) {
            const float spin = glm::radians(p.spin);
            const Vector3 u =
                (cameraRight * std::cos(spin) + cameraUp * std::sin(spin)) * (0.5f * s.size);
            const Vector3 v =
                (cameraUp * std::cos(spin) - cameraRight * std::sin(spin)) * (0.5f * s.size);
            Color c = p.color;
            c.a *= std::clamp((s.lifetime - p.age) / (0.3f * s.lifetime), 0.0f, 1.0f);
            quad(p.position - u - v, p.position + u - v, p.position + u + v, p.position - u + v, c,
                 c);
        }
    }
    if (flat_.empty()) {
        return;
    }
    gl_.UseProgram(flatProgram_.Id());
    SetMatrix(gl_, flatViewProjectionAt_, viewProjection);
    gl_.BindVertexArray(flatVao_);
    gl_.BindBuffer(GL_ARRAY_BUFFER, flatVbo_);
    gl_.BufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(flat_.size() * sizeof(FlatVertex)),
                   flat_.data(), GL_STREAM_DRAW);
    gl_.DrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(flat_.size()));
    ++stats_.drawCalls;
}

// ---------------------------------------------------------------------------------------------
// UI pass: every canvas's quads, put in runs of one mode and texture, one draw a run
// ---------------------------------------------------------------------------------------------

void GlRenderer::AddUiQuad(const std::array<Vector2, 4>& c, Vector2 uvMax, Vector2 sizePx,
                           int32_t mode, Color color, float radius, int32_t maskLayer,
                           GLuint texture, bool flipV, Vector4 part) {
    const auto corner = [&](float s, float t) {
        const Vector2 p = glm::mix(glm::mix(c[0], c[1], s), glm::mix(c[3], c[2], s), t);
        return UiVertex{{p.x, p.y},
                        {s * uvMax.x, flipV ? 1.0f - t : t * uvMax.y},
                        {s * (sizePx.x * uvMax.x), t * sizePx.y},
                        {color.r, color.g, color.b, color.a},
                        {sizePx.x, sizePx.y},
                        {radius, static_cast<float>(maskLayer)}};
    };
    const UiVertex corners[4] = {corner(part.x, part.y), corner(part.z, part.y),
                                 corner(part.z, part.w), corner(part.x, part.w)};
    Vector2 min{corners[0].position[0], corners[0].position[1]};
    Vector2 max = min;
    for (const UiVertex& v : corners) {
        min = glm::min(min, Vector2{v.position[0], v.position[1]});
        max = glm::max(max, Vector2{v.position[0], v.position[1]});
    }
    // A quad joins the latest run of its mode and texture when it covers nothing drawn after
    // that run (a pixel's margin for the edges' coverage): it would be drawn on the same
    // pixels either way, so the picture is the same with fewer draws.
    int32_t joins = -1;
    for (auto b = static_cast<int32_t>(uiBatches_.size()) - 1; b >= 0; --b) {
        const UiBatch& batch = uiBatches_[static_cast<size_t>(b)];
        if (batch.mode == mode && batch.texture == texture) {
            joins = b;
            break;
        }
        if (min.x < batch.max.x + 1.0f && batch.min.x < max.x + 1.0f &&
            min.y < batch.max.y + 1.0f && batch.min.y < max.y + 1.0f) {
            break;
        }
    }
    if (joins < 0) {
        joins = static_cast<int32_t>(uiBatches_.size());
        uiBatches_.push_back({0, 0, mode, texture, min, max});
    }
    UiBatch& batch = uiBatches_[static_cast<size_t>(joins)];
    batch.count += 6;
    batch.min = glm::min(batch.min, min);
    batch.max = glm::max(batch.max, max);
    uiQuadBatch_.push_back(joins);
    for (const int i : {0, 1, 2, 0, 2, 3}) {
        uiQuads_.push_back(corners[i]);
    }
}

void GlRenderer::DrawUi(Engine& engine, int32_t width, int32_t height) {
    CollectUiQuads(engine);
    if (uiQuads_.empty()) {
        return;
    }
    ArrangeUiRuns();
    SubmitUi(width, height);
}

void GlRenderer::CollectUiQuads(Engine& engine) {
    CollectUi(engine, ui_);
    uiQuads_.clear();
    uiQuadBatch_.clear();
    uiBatches_.clear();
    for (const UiElement& e : ui_) {
        Color color = e.graphic->GetColor();
        color.a *= e.alpha;
        if (color.a <= 0.0f) {
            continue;
        }
        const Vector2 sizePx{glm::length(e.corners[1] - e.corners[0]),
                             glm::length(e.corners[3] - e.corners[0])};
        if (const auto* image = dynamic_cast<const Image*>(e.graphic)) {
            AddImageQuad(e, *image, color, sizePx);
        } else if (const auto* text = dynamic_cast<const Text*>(e.graphic)) {
            AddTextQuad(e, *text, color, sizePx);
        } else {
            AddUiQuad(e.corners, {1.0f, 1.0f}, sizePx, 0, color, 0.0f, 0, 0, false);
        }
    }
}

void GlRenderer::AddImageQuad(const UiElement& e, const Image& image, Color color, Vector2 sizePx) {
    const float fill = image.FillAmount();
    if (fill <= 0.0f) {
        return;
    }
    // The fill crops the picture from the right; the shape keeps its full size.
    std::array<Vector2, 4> c = e.corners;
    c[1] = glm::mix(e.corners[0], e.corners[1], fill);
    c[2] = glm::mix(e.corners[3], e.corners[2], fill);
    const Sprite sprite = image.GetSprite();
    int32_t mode = 0;
    if (sprite == Sprite::RoundedRect) {
        mode = 1;
    } else if (sprite == Sprite::Circle) {
        mode = 2;
    } else if (SpriteHasMask(sprite)) {
        mode = 3;
    }
    const float radius = std::min({sizePx.x, sizePx.y}) * 0.25f;
    Vector4 part{0.0f, 0.0f, 1.0f, 1.0f};
    if (mode == 3) {
        const InkBox& ink = SpriteInk(sprite);
        part = InkPart(ink, kSpriteSize, kSpriteSize, fill);
        if (ink.Empty() || part.x >= part.z) {
            return;
        }
    }
    AddUiQuad(c, {fill, 1.0f}, sizePx, mode, color, radius, static_cast<int32_t>(sprite), 0,
              mode == 3, part);
}

void GlRenderer::AddTextQuad(const UiElement& e, const Text& text, Color color, Vector2 sizePx) {
    const Vector2 size = e.rect->Size();
    const float pixelsPerUnit =
        size.x > 0.0f ? sizePx.x / size.x : (size.y > 0.0f ? sizePx.y / size.y : 1.0f);
    const auto pixelSize =
        static_cast<int32_t>(std::lround(static_cast<float>(text.FontSize()) * pixelsPerUnit));
    const TextCache::Entry* glyphs = text_->Get(text.GetText(), pixelSize, frame_);
    if (glyphs == nullptr || glyphs->ink.Empty() || pixelsPerUnit <= 0.0f) {
        return;
    }
    const Vector2 extent{static_cast<float>(glyphs->width) / pixelsPerUnit,
                         static_cast<float>(glyphs->height) / pixelsPerUnit};
    const Vector2 min = e.rect->RectMin();
    float x = min.x + (size.x - extent.x) * 0.5f;
    if (text.Alignment() == TextAlignment::Left) {
        x = min.x;
    } else if (text.Alignment() == TextAlignment::Right) {
        x = min.x + size.x - extent.x;
    }
    const float y = min.y + (size.y - extent.y) * 0.5f;
    const auto at = [&](float px, float py) {
        return Vector2(e.rect->TransformPoint({px, py, 0.0f}));
    };
    const std::array<Vector2, 4> c = {at(x, y), at(x + extent.x, y), at(x + extent.x, y + extent.y),
                                      at(x, y + extent.y)};
    AddUiQuad(c, {1.0f, 1.0f},
              {static_cast<float>(glyphs->width), static_cast<float>(glyphs->height)}, 4, color,
              0.0f, 0, glyphs->texture, true,
              InkPart(glyphs->ink, static_cast<float>(glyphs->width),
                      static_cast<float>(glyphs->height), 1.0f));
}

void GlRenderer::ArrangeUiRuns() {
    // Each run's quads together, in the order they came.
    GLint first = 0;
    for (UiBatch& batch : uiBatches_) {
        batch.first = first;
        first += batch.count;
        batch.count = 0;
    }
    uiVertices_.resize(uiQuads_.size());
    for (size_t q = 0; q < uiQuadBatch_.size(); ++q) {
        UiBatch& batch = uiBatches_[static_cast<size_t>(uiQuadBatch_[q])];
        std::copy_n(uiQuads_.begin() + static_cast<std::ptrdiff_t>(q * 6), 6,
                    uiVertices_.begin() + batch.first + batch.count);
        batch.count += 6;
    }
}

void GlRenderer::SubmitUi(int32_t width, int32_t height) {
    // The frame's quads go up in one upload; each run of one mode and texture is one draw.
    const float screen[2] = {static_cast<float>(width), static_cast<float>(height)};
    for (size_t mode = 0; mode < uiPrograms_.size(); ++mode) {
        gl_.UseProgram(uiPrograms_[mode].Id());
        gl_.Uniform2fv(uiAt_[mode].screen, 1, screen);
        gl_.Uniform1i(uiAt_[mode].texture, 0);
        gl_.Uniform1i(uiAt_[mode].masks, 1);
    }
    gl_.ActiveTexture(GL_TEXTURE1);
    gl_.BindTexture(GL_TEXTURE_2D_ARRAY, spriteMasks_);
    gl_.ActiveTexture(GL_TEXTURE0);
    gl_.BindVertexArray(uiVao_);
    gl_.BindBuffer(GL_ARRAY_BUFFER, uiVbo_);
    gl_.BufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(uiVertices_.size() * sizeof(UiVertex)),
                   uiVertices_.data(), GL_STREAM_DRAW);
    int32_t mode = -1;
    for (const UiBatch& batch : uiBatches_) {
        if (batch.mode != mode) {
            mode = batch.mode;
            gl_.UseProgram(uiPrograms_[static_cast<size_t>(mode)].Id());
        }
        gl_.BindTexture(GL_TEXTURE_2D, batch.texture);
        gl_.DrawArrays(GL_TRIANGLES, batch.first, batch.count);
        ++stats_.drawCalls;
    }
    gl_.BindVertexArray(0);
}

std::vector<uint8_t> GlRenderer::ReadPixels(int32_t width, int32_t height) const {
    std::vector<uint8_t> bottomUp(static_cast<size_t>(width) * static_cast<size_t>(height) * 4);
    gl_.PixelStorei(GL_PACK_ALIGNMENT, 1);
    gl_.ReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, bottomUp.data());
    std::vector<uint8_t> topDown(bottomUp.size());
    const size_t row = static_cast<size_t>(width) * 4;
    for (int32_t y = 0; y < height; ++y) {
        std::copy_n(bottomUp.begin() +
                        static_cast<std::ptrdiff_t>(static_cast<size_t>(height - 1 - y) * row),
                    row,
                    topDown.begin() + static_cast<std::ptrdiff_t>(static_cast<size_t>(y) * row));
    }
    return topDown;
}
