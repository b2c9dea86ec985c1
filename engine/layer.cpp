/*
 * Builds window-sized nodes, plain or filled with a colour. The colour layer's shorter init
 * overloads hand on to the fullest one, which runs Layer::init first and then replaces its size.
 */
#include "engine/layer.h"

#include "engine/view.h"

namespace engine {

Layer* Layer::create() { return createAutoreleased<Layer>(); }

bool Layer::init() {
    if (!Node::init()) return false;
    setContentSize(kDesignSize);
    // The anchor is a fraction of the size, so it follows later resizing: a 200 by 100 layer turns
    // about (100, 50).
    setAnchorPoint({0.5f, 0.5f});
    setIgnoreAnchorPointForPosition(true);
    return true;
}

LayerColor* LayerColor::create(const Color4B& color) { return createAutoreleased<LayerColor>(color); }

LayerColor* LayerColor::create(const Color4B& color, float width, float height) {
    return createAutoreleased<LayerColor>(color, width, height);
}

bool LayerColor::init() { return init(Color4B{0, 0, 0, 0}); }

bool LayerColor::init(const Color4B& color) { return init(color, kDesignSize.width, kDesignSize.height); }

bool LayerColor::init(const Color4B& color, float width, float height) {
    if (!Layer::init()) return false;
    setContentSize({width, height});
    setColor({color.r, color.g, color.b});
    setOpacity(color.a);
    return true;
}

}  // namespace engine
