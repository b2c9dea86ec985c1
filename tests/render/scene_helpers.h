// Shared by the scene-level render tests: a running scene with one layer, pictures and
// particle files written on the fly, and the running scene rendered for inspection.
#pragma once

#include "engine/image.h"
#include "engine/layer.h"
#include "engine/png_io.h"
#include "engine/render.h"
#include "tests/support/engine_fixture.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <utility>
#include <vector>

namespace render_test {

constexpr engine::Color4B kBlack{0, 0, 0, 255};
constexpr engine::Color4B kRed{255, 0, 0, 255};
constexpr engine::Color4B kGreen{0, 255, 0, 255};
constexpr engine::Color4B kBlue{0, 0, 255, 255};
constexpr engine::Color4B kWhite{255, 255, 255, 255};

inline void writePicture(const std::string& path, const engine::Image& image) {
    ASSERT_TRUE(engine::writePng(path, image)) << path;
}

inline void writeSolid(const std::string& path, int w, int h, engine::Color4B c) {
    writePicture(path, engine::Image(w, h, c));
}

// A property list dictionary of (key, value element) pairs, e.g. {"duration", "<real>2</real>"}.
inline std::string plist(const std::vector<std::pair<std::string, std::string>>& entries) {
    std::string s = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\">\n<dict>\n";
    for (const auto& [key, value] : entries) s += "  <key>" + key + "</key>\n  " + value + "\n";
    return s + "</dict>\n</plist>\n";
}

inline std::string real(double v) { return "<real>" + std::to_string(v) + "</real>"; }

inline void writeText(const std::string& path, const std::string& text) { std::ofstream(path) << text; }

inline engine::Image rendered() {
    engine::Image img;
    EXPECT_TRUE(engine::renderScene(img));
    return img;
}

// A running scene holding one layer at the origin, for the test to fill.
class LayerTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        engine::Scene* s = engine::Scene::create();
        layer = engine::Layer::create();
        s->addChild(layer);
        runScene(s);
    }

    // Flat "red.png", "green.png", "blue.png" and "white.png" of side x side in the writable directory.
    void writeColourPictures(int side) {
        writeSolid(writableDir() + "red.png", side, side, kRed);
        writeSolid(writableDir() + "green.png", side, side, kGreen);
        writeSolid(writableDir() + "blue.png", side, side, kBlue);
        writeSolid(writableDir() + "white.png", side, side, kWhite);
    }

public:
    engine::Layer* layer = nullptr;
};

}  // namespace render_test
