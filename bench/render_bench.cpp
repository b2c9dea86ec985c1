// One screenshot-sized frame: a full-screen background and 300 sprites of 96 x 96, drawn
// straight onto the canvas and as a scene of nodes through the renderer; then that frame
// written as PNG at zlib level 1.
#include "engine/canvas.h"
#include "engine/director.h"
#include "engine/files.h"
#include "engine/layer.h"
#include "engine/png_io.h"
#include "engine/render.h"
#include "engine/sprite.h"
#include "engine/view.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace {

using engine::Canvas;
using engine::Color3B;
using engine::Color4B;
using engine::Image;
using engine::Transform;

// Small fixed generator so every run draws the same frame.
struct Lcg {
    uint32_t s = 12345;
    float next() {
        // Unsigned arithmetic wraps modulo 2^32, so the overflow here is well defined and part of
        // the sequence.
        s = s * 1664525u + 1013904223u;
        // Dropping the low 8 bits leaves 24, which a float holds exactly; dividing by 2^24 gives a
        // value from 0 up to but not including 1.
        return static_cast<float>(s >> 8) / 16777216.f;
    }
};

// The divisors fit the size: x / 3 reaches 255 at x = 767 and y / 4 reaches 255 at y = 1023, so
// neither ramp wraps.
Image background() {
    Image img(768, 1024);
    for (int y = 0; y < img.height; ++y)
        for (int x = 0; x < img.width; ++x)
            img.at(x, y) = {static_cast<uint8_t>(x / 3), static_cast<uint8_t>(y / 4), static_cast<uint8_t>((x ^ y) & 63), 255};
    return img;
}

// Opaque in the middle, transparent corners and a soft rim, like a cut-out picture.
Image sprite(int seed) {
    Image img(96, 96);
    for (int y = 0; y < 96; ++y)
        for (int x = 0; x < 96; ++x) {
            // The centre lies between pixels 47 and 48. A corner is about 67 away and gets alpha
            // 0, while the middle of an edge is about 47.5 away and falls in the half-transparent
            // rim.
            float dx = x - 47.5f, dy = y - 47.5f, d = std::sqrt(dx * dx + dy * dy);
            uint8_t a = d > 48 ? 0 : d > 44 ? 128 : 255;
            // The casts keep the low 8 bits, so large seeds wrap: seed 5 at x = 95 gives 295,
            // stored as 39.
            img.at(x, y) = {static_cast<uint8_t>(seed * 40 + x), static_cast<uint8_t>(y * 2), static_cast<uint8_t>(seed * 90), a};
        }
    return img;
}

// One draw call's arguments; image is borrowed from Frame::pictures and must not outlive it.
struct Placed {
    const Image* image;
    Transform xf;
    uint8_t opacity;
    Color3B tint;
};

// Owns the target, the background and six pictures. Its sprites point into its own pictures, so a
// copied Frame would still refer to the original's.
struct Frame {
    Image screen{768, 1024};
    Image bg = background();
    std::vector<Image> pictures;
    std::vector<Placed> sprites;

    explicit Frame(bool axisAligned) {
        // All six pictures go in before any address is taken below, because a growing vector may
        // move its elements.
        for (int i = 0; i < 6; ++i) pictures.push_back(sprite(i));
        Lcg rng;
        for (int i = 0; i < 300; ++i) {
            // The corner ranges from -48 to just under 720 across and 976 down, so some sprites
            // hang over the screen's edges and need clipping.
            float x = rng.next() * 768 - 48, y = rng.next() * 1024 - 48;
            Transform xf{1, 0, 0, 1, x, y};
            uint8_t opacity = 255;
            Color3B tint = Color3B::white();
            if (!axisAligned) {
                // A third scaled, a tenth rotated, a tenth flipped, a tenth faded or tinted.
                float s = i % 3 == 0 ? 0.8f + 0.4f * rng.next() : 1.f;
                // The generator is drawn from only when a sprite is scaled or rotated, so from the
                // second sprite on the positions differ from the axis-aligned frame's.
                float r = i % 10 == 1 ? rng.next() * 6.2831853f : 0.f;
                float flip = i % 10 == 2 ? -1.f : 1.f;
                float c = std::cos(r) * s, sn = std::sin(r) * s;
                // 48 is half the picture's side. With s = 1, r = 0 and flip = 1 the two shifts
                // cancel, leaving the plain x, y placement.
                xf = Transform{c * flip, sn * flip, -sn, c, x + 48, y + 48} * Transform{1, 0, 0, 1, -48, -48};
                if (i % 10 == 3) opacity = 160;
                if (i % 10 == 4) tint = {255, 200, 120};
            }
            sprites.push_back({&pictures[i % pictures.size()], xf, opacity, tint});
        }
    }

    // Repaints everything from the clear upwards, in list order, so repeated calls do not build up
    // translucent rims from the frame before.
    void draw() {
        Canvas canvas(screen);
        canvas.clear({0, 0, 0, 255});
        canvas.drawImage(bg, Transform::identity());
        for (const Placed& p : sprites) canvas.drawImage(*p.image, p.xf, p.opacity, p.tint);
    }
};

void BM_RenderFrame(benchmark::State& state) {
    Frame frame(state.range(0) != 0);
    for (auto _ : state) {
        frame.draw();
        // Exposing the pixel pointer and clobbering memory makes the compiler treat the drawn
        // pixels as used, so the drawing cannot be dropped.
        benchmark::DoNotOptimize(frame.screen.pixels.data());
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_RenderFrame)->ArgName("axisAligned")->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond);

// The same frame built as nodes from PNG files: the renderer's walk, transforms and picture
// cache on top of the raster work.
void BM_RenderScene(benchmark::State& state) {
    namespace fs = std::filesystem;
    const fs::path dir = fs::temp_directory_path() / "render_bench_scene";
    fs::create_directories(dir);
    // SkipWithError does not return from the function: the setup carries on, but the timed loop
    // below then runs no iterations.
    if (!engine::writePng((dir / "bg.png").string(), background(), 1)) state.SkipWithError("writePng failed");
    for (int i = 0; i < 6; ++i)
        if (!engine::writePng((dir / ("sprite" + std::to_string(i) + ".png")).string(), sprite(i), 1))
            state.SkipWithError("writePng failed");

    engine::Director* director = engine::Director::getInstance();
    // The director and the file lookup are shared singletons, so both are reset before being set
    // up for this scene and its temporary directory.
    director->resetForTests();
    auto& files = engine::FileUtils::getInstance();
    files.resetForTests();
    files.setSearchPaths({dir.string()});
    files.setWritablePath(dir.string());
    director->setOpenGLView(engine::GLView::create("bench"));

    engine::Scene* scene = engine::Scene::create();
    engine::Layer* layer = engine::Layer::create();
    scene->addChild(layer);
    engine::Sprite* bg = engine::Sprite::create("bg.png");
    bg->setPosition(384, 512);
    layer->addChild(bg);
    Lcg rng;
    for (int i = 0; i < 300; ++i) {
        // The names cycle through six files, so 300 sprites share them, 50 to each.
        engine::Sprite* s = engine::Sprite::create("sprite" + std::to_string(i % 6) + ".png");
        s->setPosition(rng.next() * 768, rng.next() * 1024);
        layer->addChild(s);
    }
    director->runWithScene(scene);

    Image frame;
    for (auto _ : state) {
        engine::renderScene(frame);
        benchmark::DoNotOptimize(frame.pixels.data());
        benchmark::ClobberMemory();
    }
    director->resetForTests();
    fs::remove_all(dir);
}
BENCHMARK(BM_RenderScene)->Unit(benchmark::kMillisecond);

// Draws the mixed frame once, untimed, then each iteration encodes it and overwrites the same
// file, so disk time is included.
void BM_WriteFramePng(benchmark::State& state) {
    Frame frame(false);
    frame.draw();
    auto path = (std::filesystem::temp_directory_path() / "render_bench_frame.png").string();
    for (auto _ : state) {
        if (!engine::writePng(path, frame.screen, 1)) state.SkipWithError("writePng failed");
    }
    std::filesystem::remove(path);
}
BENCHMARK(BM_WriteFramePng)->Unit(benchmark::kMillisecond);

}  // namespace
