// Renders a scene with every kind of element offscreen and checks the picture at probe pixels.
// The picture is also written to the build folder (render_scene.png) to be looked at.
#include <cmath>

#include <gtest/gtest.h>

#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleBurst.h"
#include "platform/render/TrailRenderer.h"
#include "platform/render/gl/GlRenderer.h"
#include "platform/render/gl/TextCache.h"
#include "platform/ui/UiFixture.h"
#include "support/OffscreenWindow.h"

namespace {

struct Pixel {
    int r, g, b;
};

class RenderScene : public UiFixture {
  protected:
    // One window and renderer for the whole suite: opening a GL context costs about half a
    // second, and each test brings a scene of its own to the same renderer.
    static void SetUpTestSuite() {
        std::string error;
        window = OpenOffscreenWindow(&error);
        if (window == nullptr) {
            suiteError = error;
            return;
        }
        const std::string font = TextCache::FindFont("", &error);
        if (!font.empty()) {
            renderer = GlRenderer::Create(font, &error);
        }
        if (renderer == nullptr) {
            suiteError = error;
        }
    }
    static void TearDownTestSuite() {
        renderer.reset();
        window.reset();
    }

    void SetUp() override {
        ASSERT_NE(window, nullptr) << suiteError;
        ASSERT_NE(renderer, nullptr) << suiteError;
        engine.SetScreenSize(window->Width(), window->Height());
        BuildWorld();
        BuildUi();
    }

    void BuildWorld() {
        SceneObject& eye = Object("camera", {0.0f, 0.0f, -10.0f});
        eye.SetTag("MainCamera");
        Camera& camera = eye.AddComponent<Camera>();
        camera.SetBackgroundColor({0.5f, 0.7f, 0.9f, 1.0f});

        // The light comes from the right and a little from the camera's side.
        SceneObject& sun = Object("sun", {0.0f, 0.0f, 0.0f});
        sun.GetTransform().SetEulerAngles({0.0f, -63.435f, 0.0f});
        Light& light = sun.AddComponent<Light>();
        light.SetColor({1.0f, 1.0f, 1.0f, 1.0f});
        light.SetAmbient({0.2f, 0.2f, 0.2f, 1.0f});

        Object("ball", {0.0f, 2.0f, 0.0f}, 3.0f)
            .AddComponent<MeshRenderer>(Mesh::Sphere, Color{1, 1, 1, 1});
        Object("crate", {0.0f, -3.0f, 0.0f}, 2.0f)
            .AddComponent<MeshRenderer>(Mesh::Box, Color{1, 0, 0, 1});
        SceneObject& bar = Object("bar", {3.0f, 2.0f, 0.0f});
        bar.GetTransform().SetLocalScale({1.5f, 0.3f, 1.0f});
        auto& barMesh = bar.AddComponent<MeshRenderer>(Mesh::Quad, Color{1, 1, 0, 1});
        barMesh.SetLit(false);
        Object("pillar", {-3.2f, 1.0f, 0.0f})
            .AddComponent<MeshRenderer>(Mesh::Cylinder, Color{0.4f, 0.9f, 0.5f, 1});
        Object("pill", {3.2f, -1.0f, 0.0f})
            .AddComponent<MeshRenderer>(Mesh::Capsule, Color{0.9f, 0.5f, 0.9f, 1});
        Object("glass", {0.0f, -1.0f, -2.0f}, 1.5f)
            .AddComponent<MeshRenderer>(Mesh::Box, Color{0.2f, 0.4f, 1, 0.4f});

        trail = &Object("trail", {-3.0f, -4.0f, 0.0f});
        trail->AddComponent<TrailRenderer>().SetWidth(0.3f);
        ParticleBurstSettings confetti;
        confetti.destroyWhenDone = false;
        confetti.lifetime = 10.0f;
        confetti.gravity = 0.0f;
        confetti.size = 0.25f;
        Object("confetti", {-3.0f, 4.0f, 0.0f}).AddComponent<ParticleBurst>(confetti);
    }

    void BuildUi() {
        SceneObject& fill = Element("half filled", {0.0f, -600.0f}, {800.0f, 120.0f});
        AddImage(fill, {0, 1, 0, 1}).SetFillAmount(0.5f);

        SceneObject& panel = Element("panel", {0.0f, 600.0f}, {900.0f, 200.0f});
        AddImage(panel, {0, 0, 0, 1}, Sprite::RoundedRect);
        SceneObject& label =
            Element("label", {0.0f, 0.0f}, {900.0f, 200.0f}, &panel.GetTransform());
        Text& text = label.AddComponent<Text>();
        text.SetText("SLAP!");
        text.SetFontSize(150);
        text.SetColor({1, 1, 1, 1});

        AddImage(Element("black base", {-300.0f, 350.0f}, {200.0f, 200.0f}), {0, 0, 0, 1});
        SceneObject& faded = Element("faded group", {-300.0f, 350.0f}, {200.0f, 200.0f});
        faded.AddComponent<CanvasGroup>().SetAlpha(0.5f);
        AddImage(Element("white", {0.0f, 0.0f}, {200.0f, 200.0f}, &faded.GetTransform()),
                 {1, 1, 1, 1});

        scene().CreateObject("router").AddComponent<EventRouter>();
        SceneObject& open = Element("open button", {300.0f, 350.0f}, {200.0f, 200.0f});
        AddImage(open, {0.9f, 0.2f, 0.2f, 1}, Sprite::RoundedRect);
        open.AddComponent<Button>().onClick.Subscribe(this, &RenderScene::OpenClicked);
        SceneObject& covered = Element("covered button", {300.0f, 80.0f}, {200.0f, 200.0f});
        AddImage(covered, {0.2f, 0.9f, 0.2f, 1}, Sprite::Circle);
        covered.AddComponent<Button>().onClick.Subscribe(this, &RenderScene::CoveredClicked);
        AddImage(Element("cover", {300.0f, 80.0f}, {240.0f, 240.0f}), {1, 1, 1, 0.6f});

        const Sprite icons[] = {Sprite::Arrow, Sprite::SpeakerOn, Sprite::SpeakerOff, Sprite::Hand,
                                Sprite::Circle};
        for (int i = 0; i < 5; ++i) {
            AddImage(Element("icon", {-400.0f + 200.0f * static_cast<float>(i), -800.0f},
                             {150.0f, 150.0f}),
                     {1, 1, 1, 1}, icons[i]);
        }
    }

    SceneObject& Object(const char* name, Vector3 position, float scale = 1.0f) {
        SceneObject& object = scene().CreateObject(name);
        object.GetTransform().SetPosition(position);
        object.GetTransform().SetLocalScale(Vector3{scale});
        return object;
    }

    void OpenClicked() { ++openClicks; }
    void CoveredClicked() { ++coveredClicks; }

    void Draw() {
        renderer->Render(engine, window->Width(), window->Height());
        pixels = renderer->ReadPixels(window->Width(), window->Height());
    }

    /// The pixel at (x, y) in screen pixels from the bottom left.
    Pixel At(Vector2 p) const {
        const int x = static_cast<int>(p.x);
        const int row = window->Height() - 1 - static_cast<int>(p.y);
        const size_t i = (static_cast<size_t>(row) * static_cast<size_t>(window->Width()) +
                          static_cast<size_t>(x)) *
                         4;
        return {pixels[i], pixels[i + 1], pixels[i + 2]};
    }
    float AtWorldY(Vector3 world) { return Camera::Main(engine)->WorldToScreenPoint(world).y; }
    Pixel AtWorld(Vector3 world) {
        const Vector3 s = Camera::Main(engine)->WorldToScreenPoint(world);
        return At({s.x, s.y});
    }
    /// The screen point of a UI position in reference units from the centre (scale 0.5).
    static Vector2 Ui(float x, float y) { return {270.0f + x * 0.5f, 480.0f + y * 0.5f}; }

    static inline std::unique_ptr<Window> window;
    static inline std::unique_ptr<GlRenderer> renderer;
    static inline std::string suiteError;
    std::vector<uint8_t> pixels;
    SceneObject* trail = nullptr;
    int openClicks = 0;
    int coveredClicks = 0;
};

TEST_F(RenderScene, DrawsEveryKindOfElementWhereItBelongs) {
    for (int i = 0; i < 20; ++i) {
        trail->GetTransform().SetPosition(
            {-3.0f + 0.3f * static_cast<float>(i), -4.0f + 0.1f * static_cast<float>(i), 0.0f});
        Step(1, 1.0f / 60.0f);
    }
    Draw();
    ASSERT_EQ(window->Width(), 540);
    ASSERT_EQ(window->Height(), 960);
    ASSERT_EQ(pixels.size(), 540u * 960u * 4u);
    std::string error;
    EXPECT_TRUE(WritePng(WHIRLSLAP_TEST_OUTPUT_DIR "/render_scene.png", 540, 960, pixels, &error))
        << error;

    // The sky where nothing is drawn.
    const Pixel sky = At({5.0f, 700.0f});
    EXPECT_NEAR(sky.r, 128, 2);
    EXPECT_NEAR(sky.b, 230, 2);
    // The ball is bright on the light's side and dim on the other.
    const Pixel lit = AtWorld({1.0f, 2.0f, -1.118f});
    const Pixel shaded = AtWorld({-1.0f, 2.0f, -1.118f});
    EXPECT_GT(lit.r, 180);
    EXPECT_LT(shaded.r, 80);
    EXPECT_EQ(shaded.r, shaded.b);  // white under white light
    // The crate's front face, lit at a slant: red and nothing else.
    const Pixel crate = AtWorld({0.3f, -3.3f, -1.0f});
    EXPECT_NEAR(crate.r, 165, 12);
    EXPECT_LT(crate.g, 5);
    // The bar shows its colour flat.
    const Pixel bar = AtWorld({3.0f, 2.0f, 0.0f});
    EXPECT_EQ(bar.r, 255);
    EXPECT_EQ(bar.g, 255);
    EXPECT_EQ(bar.b, 0);

    // The image is filled on its left half only.
    const Pixel filled = At(Ui(-200.0f, -600.0f));
    EXPECT_EQ(filled.g, 255);
    EXPECT_EQ(filled.r, 0);
    const Pixel empty = At(Ui(200.0f, -600.0f));
    EXPECT_NEAR(empty.r, sky.r, 2);
    // The label's letters are white on the black panel; the panel's corner stays black.
    int white = 0;
    for (int y = static_cast<int>(Ui(0, 550).y); y < static_cast<int>(Ui(0, 650).y); ++y) {
        for (int x = static_cast<int>(Ui(-400, 0).x); x < static_cast<int>(Ui(400, 0).x); ++x) {
            white += At({static_cast<float>(x), static_cast<float>(y)}).r > 200 ? 1 : 0;
        }
    }
    EXPECT_GT(white, 800);
    EXPECT_LT(At(Ui(-420.0f, 600.0f)).r, 10);
    // White at half alpha over black.
    const Pixel faded = At(Ui(-300.0f, 350.0f));
    EXPECT_NEAR(faded.r, 128, 3);
    EXPECT_NEAR(faded.g, 128, 3);
}

TEST_F(RenderScene, AShapeWhollyOutOfViewIsLeftOutAndOneOverTheEdgeIsDrawn) {
    // The view's right edge at the depth of the scene (10 ahead): 10 tan(30 deg) x 540 / 960.
    const float edge = 10.0f * std::tan(glm::radians(30.0f)) * 540.0f / 960.0f;
    SceneObject& ball = Object("edge ball", {edge + 0.4f, 0.0f, 0.0f});
    ball.AddComponent<MeshRenderer>(Mesh::Sphere, Color{1, 0, 1, 1}).SetLit(false);
    Step(1, 1.0f / 60.0f);
    Draw();
    const int32_t withBall = renderer->LastFrame().drawCalls;
    // Most of the ball is past the edge; the sliver inside still shows.
    const Pixel sliver = At({539.0f, AtWorldY({edge, 0.0f, 0.0f})});
    EXPECT_EQ(sliver.r, 255);
    EXPECT_EQ(sliver.g, 0);

    struct Place {
        const char* where;
        Vector3 position;
    };
    for (const Place& place : {Place{"past the right edge", {edge + 1.5f, 0.0f, 0.0f}},
                               Place{"past the bottom", {0.0f, -7.0f, 0.0f}},
                               Place{"behind the camera", {0.0f, 0.0f, -11.0f}},
                               Place{"past the far plane", {0.0f, 0.0f, 1000.0f}}}) {
        ball.GetTransform().SetPosition(place.position);
        Step(1, 1.0f / 60.0f);
        Draw();
        EXPECT_EQ(renderer->LastFrame().drawCalls, withBall - 1) << place.where;
    }
}

TEST_F(RenderScene, ATapClicksTheButtonDrawnThereUnlessSomethingCoversIt) {
    Step(1, 1.0f / 60.0f);
    Draw();
    const Pixel button = At(Ui(300.0f, 350.0f));
    EXPECT_GT(button.r, 200);
    EXPECT_LT(button.g, 70);
    TapAt(Ui(300.0f, 350.0f));
    EXPECT_EQ(openClicks, 1);
    // The covered button shows through its half-clear cover, but the cover takes the tap.
    const Pixel covered = At(Ui(300.0f, 80.0f));
    EXPECT_GT(covered.g, covered.r + 40);
    TapAt(Ui(300.0f, 80.0f));
    EXPECT_EQ(coveredClicks, 0);
}

}  // namespace

TEST_F(RenderScene, WhereShapesOfTwoShadingsMeetAtEqualDepthTheOneMadeLaterShows) {
    // A lit shape nearer than the twins, away from them, is drawn first: the later twin must
    // not be moved past the earlier one to join it.
    Object("near box", {3.0f, -3.5f, -2.0f})
        .AddComponent<MeshRenderer>(Mesh::Box, Color{0, 0, 1, 1});
    struct Case {
        const char* made;
        bool firstLit;
        Pixel shows;
    };
    for (const Case& c : {Case{"lit, then unlit", true, {0, 255, 0}},
                          Case{"unlit, then lit", false, {255, 0, 0}}}) {
        SceneObject& first = Object("first twin", {-3.0f, -2.0f, 0.0f});
        auto& firstMesh = first.AddComponent<MeshRenderer>(
            Mesh::Box, c.firstLit ? Color{1, 0, 0, 1} : Color{0, 1, 0, 1});
        firstMesh.SetLit(c.firstLit);
        SceneObject& second = Object("second twin", {-3.0f, -2.0f, 0.0f});
        auto& secondMesh = second.AddComponent<MeshRenderer>(
            Mesh::Box, c.firstLit ? Color{0, 1, 0, 1} : Color{1, 0, 0, 1});
        secondMesh.SetLit(!c.firstLit);
        Step(1, 1.0f / 60.0f);
        Draw();
        const Pixel face = AtWorld({-3.0f, -2.0f, -0.5f});
        // The lit red face is darker than full red; what matters is which colour it is.
        EXPECT_EQ(face.r > 0, c.shows.r > 0) << c.made;
        EXPECT_EQ(face.g > 0, c.shows.g > 0) << c.made;
        EXPECT_EQ(face.b, 0) << c.made;
        scene().Destroy(first);
        scene().Destroy(second);
        Step(1, 1.0f / 60.0f);
    }
}
