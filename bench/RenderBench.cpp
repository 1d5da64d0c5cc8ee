// Renders a 300-mesh scene with a 100-element UI at 1280x720 offscreen and reports the time
// per frame and the peak memory of the process. Arguments: multisampling samples, bloom on,
// render scale in percent.
#include "engine/platform/Window.h"
#include "engine/render/Primitives.h"
#include "engine/render/gl/GLRenderer.h"

#include <benchmark/benchmark.h>
#include <glm/gtc/matrix_transform.hpp>
#include <sys/resource.h>

#include <chrono>
#include <memory>
#include <vector>

namespace {

constexpr int WIDTH = 1280;
constexpr int HEIGHT = 720;
constexpr int MESH_COUNT = 300;
constexpr int UI_QUADS = 70;
constexpr int UI_TEXTS = 30;
constexpr int WARM_UP_FRAMES = 5;

struct BenchScene {
    std::vector<engine::MeshHandle> meshes;
    std::vector<engine::Material> materials;
    engine::Material sky;
    std::unique_ptr<engine::Font> font;
    engine::TextureHandle picture;
    engine::RenderFrame frame;
};

void AddMeshes(engine::Renderer& renderer, BenchScene& scene) {
    using engine::Primitives;
    for (const engine::MeshData& mesh : {Primitives::Box(), Primitives::Sphere(), Primitives::Cylinder(),
                                         Primitives::Capsule(), Primitives::Plane({2, 2}, 2)}) {
        scene.meshes.push_back(renderer.CreateMesh(mesh));
    }
    for (int i = 0; i < 8; ++i) {
        scene.materials.emplace_back();
        scene.materials.back().SetColor(engine::Material::COLOR, glm::vec4(0.3f + 0.08f * i, 0.9f - 0.1f * i, 0.5f, 1));
    }
    const engine::MeshHandle quad = renderer.CreateMesh(engine::MeshData::FromLists(
        "FullscreenQuad", {{1, 1, 0}, {-1, -1, 0}, {-1, 1, 0}, {1, -1, 0}}, {0, 1, 2, 3, 1, 0}));
    scene.sky.SetColor(engine::Material::TOP_COLOR, glm::vec4(18, 176, 255, 255) / 255.0f);
    scene.sky.SetColor(engine::Material::BOTTOM_COLOR, glm::vec4(138, 242, 255, 255) / 255.0f);
    scene.frame.meshes.push_back({quad, glm::mat4(1.0f), &scene.sky, true});
    // A platform-like field of 20 x 15 props in front of the camera, in a station's mix: half
    // boxes (platforms, rails, benches, carriages), pillars, and a few characters' capsules
    // and heads. Primitive order above: box, sphere, cylinder, capsule, plane.
    const std::size_t MIX[10] = {0, 0, 0, 0, 0, 2, 2, 1, 3, 4};
    for (int i = 0; i < MESH_COUNT; ++i) {
        const glm::vec3 at(static_cast<float>(i % 20) * 1.5f - 14.0f, 0.0f, static_cast<float>(i / 20) * 1.5f + 4.0f);
        const glm::mat4 model = glm::rotate(glm::translate(glm::mat4(1.0f), at), glm::radians(i * 17.0f), glm::vec3(0, 1, 0));
        scene.frame.meshes.push_back({scene.meshes[MIX[static_cast<std::size_t>(i) % 10]], model,
                                      &scene.materials[static_cast<std::size_t>(i) % scene.materials.size()], false});
    }
}

void AddUi(engine::Renderer& renderer, BenchScene& scene) {
    scene.picture = renderer.CreateTexture(engine::Image(64, 64, glm::u8vec4(255, 200, 80, 255)));
    scene.font = engine::Font::Load("/usr/share/fonts/truetype/comfortaa/Comfortaa-Bold.ttf", 28.0f);
    const engine::Rect panel{40, 40, 1200, 640};
    for (int i = 0; i < UI_QUADS; ++i) {
        const engine::Rect rect{60.0f + static_cast<float>(i % 10) * 115.0f, 60.0f + static_cast<float>(i / 10) * 80.0f, 100, 60};
        engine::UiDraw draw = engine::UiDraw::Quad(rect, glm::vec4(1, 1, 1, 0.8f), i % 2 == 0 ? scene.picture : engine::TextureHandle{});
        if (i % 3 == 0) draw.ClipTo(panel);
        draw.alpha = 0.9f;
        scene.frame.ui.push_back(draw);
    }
    for (int i = 0; i < UI_TEXTS && scene.font; ++i) {
        const glm::vec2 baseline(70.0f + static_cast<float>(i % 5) * 230.0f, 620.0f - static_cast<float>(i / 5) * 40.0f);
        scene.frame.ui.push_back(engine::UiDraw::Text(*scene.font, "STAGE 12  00:42", baseline, glm::vec4(0.1f, 0.1f, 0.2f, 1)));
    }
}

void RenderScene(benchmark::State& state) {
    engine::WindowSettings settings;
    settings.width = WIDTH;
    settings.height = HEIGHT;
    settings.headless = true;
    const std::unique_ptr<engine::Window> window = engine::Window::Create(settings);
    std::unique_ptr<engine::GLRenderer> renderer = window ? engine::GLRenderer::Create() : nullptr;
    if (!renderer) {
        state.SkipWithError("no OpenGL 3.3 context");
        return;
    }
    renderer->SetQuality({static_cast<float>(state.range(2)) / 100.0f, static_cast<int>(state.range(0))});
    BenchScene scene;
    scene.frame.width = WIDTH;
    scene.frame.height = HEIGHT;
    scene.frame.camera.position = {0, 6, -8};
    scene.frame.camera.rotation = glm::angleAxis(glm::radians(25.0f), glm::vec3(1, 0, 0));
    scene.frame.light.direction = engine::DirectionalLightData::DirectionFromAngles(50.0f, -30.0f);
    scene.frame.bloom.enabled = state.range(1) != 0;
    AddMeshes(*renderer, scene);
    AddUi(*renderer, scene);

    // The first frames compile the driver's shader variants; they are not what a frame costs.
    for (int i = 0; i < WARM_UP_FRAMES; ++i) {
        renderer->Render(scene.frame);
        window->SwapBuffers();
    }
    glFinish();
    const auto start = std::chrono::steady_clock::now();
    for (auto _ : state) {
        renderer->Render(scene.frame);
        window->SwapBuffers();
        glFinish();  // software GL renders on worker threads; count the frame when it is done
    }
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    state.counters["ms_per_frame"] = seconds * 1000.0 / static_cast<double>(state.iterations());
    state.counters["peak_rss_MB"] = static_cast<double>(usage.ru_maxrss) / 1024.0;
    state.counters["draws"] = static_cast<double>(scene.frame.meshes.size() + scene.frame.ui.size());
}

}  // namespace

// (samples, bloom, render scale %): plain, the High/Middle classes' 2x multisampling, bloom,
// and a reduced render scale.
BENCHMARK(RenderScene)->ArgNames({"msaa", "bloom", "scale"})
    ->Args({1, 0, 100})->Args({2, 0, 100})->Args({1, 1, 100})->Args({1, 0, 67})
    ->Unit(benchmark::kMillisecond)->UseRealTime();
