// A render texture keeps its pixels in an Image; visits draw through the scene renderer with
// the visited node's own transform as the only one.
#include "engine/render_texture.h"

#include "engine/canvas.h"
#include "engine/files.h"
#include "engine/image.h"
#include "engine/log.h"
#include "engine/png_io.h"
#include "engine/render.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

bool g_failSaves = false;

uint8_t toByte(float unit) { return static_cast<uint8_t>(std::lround(std::clamp(unit, 0.f, 1.f) * 255.f)); }

}  // namespace

RenderTexture* RenderTexture::create(int width, int height, Format format, DepthStencil depth) {
    return createAutoreleased<RenderTexture>(width, height, format, depth);
}

RenderTexture::~RenderTexture() = default;

bool RenderTexture::init() {
    if (!Node::init()) return false;
    image_ = std::make_unique<Image>();
    setAnchorPoint({0.5f, 0.5f});
    return true;
}

// Only 8-bit RGBA exists here, and masks need no depth or stencil buffer, so both settings are
// accepted as they come.
bool RenderTexture::init(int width, int height, Format, DepthStencil) {
    if (!init()) return false;
    width_ = std::max(width, 0);
    height_ = std::max(height, 0);
    *image_ = Image(width_, height_, {0, 0, 0, 0});
    setContentSize({static_cast<float>(width_), static_cast<float>(height_)});
    return true;
}

void RenderTexture::begin() { drawing_ = true; }

void RenderTexture::beginWithClear(float r, float g, float b, float a) {
    begin();
    clear(r, g, b, a);
}

void RenderTexture::visit(Node* node) {
    if (!drawing_ || !node || image_->empty()) return;
    Canvas canvas(*image_);
    drawTree(canvas, node);
}

void RenderTexture::end() { drawing_ = false; }

void RenderTexture::clear(float r, float g, float b, float a) {
    image_->fill({toByte(r), toByte(g), toByte(b), toByte(a)});
}

bool RenderTexture::saveToFile(const std::string& fileName, bool rgba) {
    const std::string path = FileUtils::getInstance().getWritablePath() + fileName;
    bool ok = false;
    if (!g_failSaves) {
        if (rgba) {
            ok = writePng(path, *image_, 1);
        } else {
            Image opaque = *image_;
            for (Color4B& p : opaque.pixels) p.a = 255;
            ok = writePng(path, opaque, 1);
        }
    }
    if (ok) log("file", "wrote %s", path.c_str());
    else log("file", "could not write %s", path.c_str());
    return ok;
}

void RenderTexture::failSavesForTests(bool fail) { g_failSaves = fail; }

}  // namespace engine
