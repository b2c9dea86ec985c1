/*
 * Builds the view, scales device pixels into design units and hands over queued touches.
 */
#include "engine/view.h"

namespace engine {

GLView* GLView::create(const std::string& name) { return createWithFrameSize(name, kDesignSize); }

GLView* GLView::createWithFrameSize(const std::string& name, const Size& framePixels) {
    return createAutoreleased<GLView>(name, framePixels);
}

bool GLView::init(const std::string& name, const Size& framePixels) {
    name_ = name;
    frame_ = framePixels;
    return true;
}

void GLView::setDesignResolutionSize(float width, float height, ResolutionPolicy) { design_ = {width, height}; }

Vec2 GLView::pixelsToDesign(Vec2 pixels) const {
    if (frame_.width <= 0.f || frame_.height <= 0.f) return {};
    // On a 1536 x 2048 frame, pixel (384, 512) gives (192, 768); y is flipped before scaling.
    return {pixels.x * design_.width / frame_.width, (frame_.height - pixels.y) * design_.height / frame_.height};
}

std::vector<TouchInput> GLView::takeQueuedTouches() {
    std::vector<TouchInput> out;
    // Swapping empties the queue, so later touches wait for the next take.
    out.swap(queued_);
    return out;
}

}  // namespace engine
