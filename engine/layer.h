// Layers: full-window nodes placed by their lower-left corner that scale and turn about their anchor.
#pragma once

#include "engine/node.h"

namespace engine {

class Layer : public Node {
public:
    static Layer* create();
    bool init() override;
    const char* typeName() const override { return "Layer"; }
};

// A layer filled with one colour; its opacity is the colour's alpha.
class LayerColor : public Layer {
public:
    static LayerColor* create(const Color4B& color);
    static LayerColor* create(const Color4B& color, float width, float height);
    bool init() override;
    bool init(const Color4B& color);
    bool init(const Color4B& color, float width, float height);
    const char* typeName() const override { return "LayerColor"; }
};

}  // namespace engine
