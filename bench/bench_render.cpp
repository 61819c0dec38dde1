// Render cost of the game's own frame: the scene "Main" mid-level (the real templates, HUD and
// texts, after 1500 frames of the bot's play at a fixed seed, then held still) drawn, swapped
// and finished, alternated frame by frame in the same window with the floor (bench/peers
// FloorFrame: a clear and one blended, textured quad over the frame), at 540 x 960, 1080 x 1920
// and 2160 x 3840, and at 1080 x 1920 with the scene at 0.7 and 0.5 of the window's sides (the
// automatic scale's steps). Reports both medians, the median of the frame-by-frame ratios with its 10th
// and 90th percentiles, and the heap allocations of each kind of frame. Also a synthetic busy
// frame (200 lit meshes, 100 UI elements) at 1080 x 1920. With Mesa's software rasteriser the
// cost depends on its thread count (LP_NUM_THREADS), reported with the result when it was
// given; pin it for figures that can be compared:
//   LP_NUM_THREADS=2 build/release/bench/bench_render
#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <ctime>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "app/AutoPlayer.h"
#include "content/ConfigReader.h"
#include "content/MainScene.h"
#include "peers/FloorFrame.h"
#include "platform/desktop/Window.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/gl/GlRenderer.h"
#include "platform/render/gl/TextCache.h"
#include "platform/scene/Engine.h"
#include "platform/scene/SceneObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "support/AllocationCounter.h"

namespace {

// Fills a scene with a turning block of meshes and a grid of UI elements, then steps and draws it
// in a hidden window. RenderFrame opens the window before creating the renderer, sizes the engine
// from that window, and runs one whole frame before any measuring starts. Each timed iteration
// then steps the engine, renders, and waits for the drawing to finish. Processor time is read
// around the loop, while the allocation count comes from extra frames run afterwards.
struct Spin : Component {
    void OnFrame(float dt) override { GetTransform().Rotate({0.0f, 1.0f, 0.0f}, dt * 90.0f); }
};

void BuildScene(Scene& scene) {
    SceneObject& eye = scene.CreateObject("camera");
    eye.SetTag("MainCamera");
    eye.GetTransform().SetPosition({0.0f, 8.0f, -18.0f});
    eye.GetTransform().SetEulerAngles({25.0f, 0.0f, 0.0f});
    eye.AddComponent<Camera>();
    scene.CreateObject("sun").AddComponent<Light>().GetTransform().SetEulerAngles(
        {50.0f, -30.0f, 0.0f});

    SceneObject& rotor = scene.CreateObject("rotor");
    rotor.AddComponent<Spin>();
    const Mesh kinds[] = {Mesh::Box, Mesh::Sphere, Mesh::Cylinder, Mesh::Capsule, Mesh::Quad};
    // The parts form 20 columns by 10 rows, with depth, mesh and colour cycling at different
    // periods. Part 47 lands in column 7, row 2, at (-2.5, -0.4, 2.0), as an opaque cylinder.
    // Every ninth part is half transparent, 23 in all, so the frame has both kinds to draw.
    for (int i = 0; i < 200; ++i) {
        SceneObject& part = scene.CreateObject("part", &rotor.GetTransform());
        part.GetTransform().SetLocalPosition({static_cast<float>(i % 20) - 9.5f,
                                              static_cast<float>(i / 20) * 0.8f - 2.0f,
                                              static_cast<float>(i % 7) - 3.0f});
        part.GetTransform().SetLocalScale(Vector3{0.7f});
        const float hue = static_cast<float>(i % 10) / 10.0f;
        part.AddComponent<MeshRenderer>(kinds[i % 5],
                                        Color{hue, 1.0f - hue, 0.6f, i % 9 == 0 ? 0.5f : 1.0f});
    }

    SceneObject& canvas = scene.CreateObjectWith<RectTransform>("canvas");
    canvas.AddComponent<Canvas>();
    const Sprite sprites[] = {Sprite::None, Sprite::RoundedRect, Sprite::Circle, Sprite::Arrow,
                              Sprite::Hand};
    // Five columns 200 apart and twenty rows 90 apart: x runs from -400 to 400 and y from -880 to
    // 830. At 180 by 90 the elements leave a gap of 20 sideways and none between rows.
    for (int i = 0; i < 100; ++i) {
        SceneObject& element =
            scene.CreateObjectWith<RectTransform>("element", &canvas.GetTransform());
        auto& rect = static_cast<RectTransform&>(element.GetTransform());
        rect.SetSizeDelta({180.0f, 90.0f});
        rect.SetAnchoredPosition({static_cast<float>(i % 5) * 200.0f - 400.0f,
                                  static_cast<float>(i / 5) * 90.0f - 880.0f});
        // The last column holds the 20 texts and the other four hold the 80 images. The labels all
        // differ, from $148K to $3663K.
        if (i % 5 == 4) {
            Text& text = element.AddComponent<Text>();
            text.SetText("$" + std::to_string(i * 37) + "K");
            text.SetFontSize(48);
        } else {
            Image& image = element.AddComponent<Image>();
            image.SetSprite(sprites[i % 5]);
            image.SetColor({0.2f, 0.5f, 0.9f, 0.85f});
            image.SetFillAmount(i % 3 == 0 ? 0.6f : 1.0f);
        }
    }
}

/// The software rasteriser's thread count when it is known: given in LP_NUM_THREADS to Mesa's
/// llvmpipe. Otherwise (another driver, or llvmpipe choosing for itself) -1. Zero means
/// rasterising on the calling thread.
int RasteriserThreads(const std::string& renderer) {
    const char* threads = std::getenv("LP_NUM_THREADS");
    if (threads == nullptr || renderer.find("llvmpipe") == std::string::npos) {
        return -1;
    }
    char* end = nullptr;
    const long n = std::strtol(threads, &end, 10);
    // The whole value has to be a number from 0 to 999: "2" gives 2, while an empty value, "2x" or
    // "-1" gives -1. The upper bound also rejects numbers too large for a long, which strtol
    // clamps, and keeps the cast to int in range.
    return end != threads && *end == '\0' && n >= 0 && n < 1000 ? static_cast<int>(n) : -1;
}

// Sums the processor time of all the process's threads, so four threads busy for 10 ms add 40 ms.
// Use it as a difference between two readings.
double ProcessCpuSeconds() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

void RenderFrame(benchmark::State& state) {
    // Has to come before the window opens, because SDL reads the variable when it starts its video
    // system. The final 0 keeps a driver already chosen in the environment.
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    std::string error;
    WindowSettings settings;
    settings.width = 1080;
    settings.height = 1920;
    settings.visible = false;
    auto window = Window::Open(settings, &error);
    if (window == nullptr) {
        state.SkipWithError(error.c_str());
        return;
    }
    // Comes after the window, since OpenGL calls need a current context. A failure here or above
    // skips the benchmark with the reason and never enters the timed loop.
    auto renderer = GlRenderer::Create(TextCache::FindFont("", &error), &error);
    if (renderer == nullptr) {
        state.SkipWithError(error.c_str());
        return;
    }
    EngineSettings engineSettings;
    engineSettings.echoLevel = LogLevel::Error;
    // The window's actual size is used rather than the requested one, so that the UI layout and
    // the drawn area agree.
    engineSettings.screenWidth = window->Width();
    engineSettings.screenHeight = window->Height();
    Engine engine(engineSettings);
    BuildScene(engine.GetScene());
    // A complete frame, finished before the processor clock is read, keeps first-use costs out of
    // the figures.
    engine.Step(1.0f / 60.0f);
    renderer->Render(engine, window->Width(), window->Height());
    renderer->Finish();
    const double cpuBefore = ProcessCpuSeconds();
    for (auto _ : state) {
        engine.Step(1.0f / 60.0f);
        renderer->Render(engine, window->Width(), window->Height());
        // Without this wait, OpenGL could still hold queued work when the iteration ends, and its
        // cost would fall on a later frame or outside the loop.
        renderer->Finish();
    }
    // Every thread's processor time, the rasteriser's included: steadier than the wall clock
    // on a busy machine, and what the frame costs a phone's battery.
    state.counters["cpu_ms_per_frame"] =
        (ProcessCpuSeconds() - cpuBefore) * 1e3 / static_cast<double>(state.iterations());
    state.counters["frames_per_second"] =
        benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
    // An unknown count leaves the counter out instead of reporting -1, while zero is a real answer
    // and is shown.
    if (const int threads = RasteriserThreads(renderer->Description()); threads >= 0) {
        state.counters["rasteriser_threads"] = threads;
    }
    state.counters["draw_calls"] = renderer->LastFrame().drawCalls;
    state.counters["mesh_triangles"] = renderer->LastFrame().meshTriangles;
    // Runs 60 more frames, so it follows the processor time and the last-frame counts, which
    // describe the timed loop.
    state.counters["allocs_per_frame"] = AllocationsPer(60, [&] {
        engine.Step(1.0f / 60.0f);
        renderer->Render(engine, window->Width(), window->Height());
        renderer->Finish();
    });
    state.SetLabel(renderer->Description());
}
// Wall time is used because the main thread's processor time would miss work done on rasteriser
// threads. With no fixed iteration count, the library may call RenderFrame several times, and each
// call builds everything anew.
BENCHMARK(RenderFrame)->Unit(benchmark::kMillisecond)->UseRealTime();

double Percentile(std::vector<double> values, double share) {
    const auto at = static_cast<std::ptrdiff_t>(share * static_cast<double>(values.size() - 1));
    std::nth_element(values.begin(), values.begin() + at, values.end());
    return values[static_cast<size_t>(at)];
}

void MainAgainstFloor(benchmark::State& state) {
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    std::string error;
    const ConfigResult tuning = ConfigReader::ReadFile(ConfigReader::DefaultPath());
    if (!tuning.config) {
        state.SkipWithError("the tuning file does not read");
        return;
    }
    WindowSettings settings;
    settings.width = static_cast<int32_t>(state.range(0));
    settings.height = static_cast<int32_t>(state.range(1));
    settings.visible = false;
    auto window = Window::Open(settings, &error);
    if (window == nullptr) {
        state.SkipWithError(error.c_str());
        return;
    }
    auto renderer = GlRenderer::Create(TextCache::FindFont("", &error), &error);
    FloorFrame floor;
    if (renderer == nullptr || !floor.Init(&error)) {
        state.SkipWithError(error.c_str());
        return;
    }
    EngineSettings engineSettings;
    engineSettings.echoLevel = LogLevel::Error;
    engineSettings.seed = 3;
    engineSettings.screenWidth = window->Width();
    engineSettings.screenHeight = window->Height();
    Engine engine(engineSettings);
    RegisterMainScene(engine, *tuning.config);
    engine.LoadScene(kMainSceneName);
    AutoPlayer bot(engineSettings.seed);
    for (int frame = 0; frame < 1500; ++frame) {
        bot.BeforeFrame(engine, 1.0f / 60.0f);
        engine.Step(1.0f / 60.0f);
    }
    const int32_t w = window->Width();
    const int32_t h = window->Height();
    renderer->SetSceneScale(static_cast<float>(state.range(2)) / 100.0f);
    const auto game = [&] {
        renderer->Render(engine, w, h);
        window->Present();
        renderer->Finish();
    };
    const auto bare = [&] {
        floor.Draw(w, h);
        window->Present();
        floor.Finish();
    };
    for (int i = 0; i < 3; ++i) {  // the first frames make the texts' textures
        game();
        bare();
    }
    using Clock = std::chrono::steady_clock;
    std::vector<double> gameMs;
    std::vector<double> floorMs;
    std::vector<double> ratios;
    for (auto _ : state) {
        const auto t0 = Clock::now();
        game();
        const auto t1 = Clock::now();
        bare();
        const auto t2 = Clock::now();
        gameMs.push_back(std::chrono::duration<double, std::milli>(t1 - t0).count());
        floorMs.push_back(std::chrono::duration<double, std::milli>(t2 - t1).count());
        ratios.push_back(gameMs.back() / floorMs.back());
    }
    state.counters["game_ms"] = Percentile(gameMs, 0.5);
    state.counters["floor_ms"] = Percentile(floorMs, 0.5);
    state.counters["ratio"] = Percentile(ratios, 0.5);
    state.counters["ratio_p10"] = Percentile(ratios, 0.1);
    state.counters["ratio_p90"] = Percentile(ratios, 0.9);
    state.counters["game_allocs"] = AllocationsPer(30, game);
    state.counters["floor_allocs"] = AllocationsPer(30, bare);
    state.counters["draw_calls"] = renderer->LastFrame().drawCalls;
    state.counters["mesh_triangles"] = renderer->LastFrame().meshTriangles;
    if (const int threads = RasteriserThreads(renderer->Description()); threads >= 0) {
        state.counters["rasteriser_threads"] = threads;
    }
    state.SetLabel(renderer->Description());
}
// Width, height, and the 3D scene's scale in percent of the window's sides.
BENCHMARK(MainAgainstFloor)
    ->ArgNames({"width", "height", "scale"})
    ->Args({540, 960, 100})
    ->Args({1080, 1920, 100})
    ->Args({2160, 3840, 100})
    ->Args({1080, 1920, 70})
    ->Args({1080, 1920, 50})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
