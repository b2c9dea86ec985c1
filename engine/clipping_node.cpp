// The clip only holds its stencil and settings; the renderer builds the mask from them.
#include "engine/clipping_node.h"

namespace engine {

ClippingNode* ClippingNode::create() { return createAutoreleased<ClippingNode>(); }

ClippingNode* ClippingNode::create(Node* stencil) { return createAutoreleased<ClippingNode>(stencil); }

bool ClippingNode::init() { return Node::init(); }

bool ClippingNode::init(Node* stencil) {
    if (!init()) return false;
    setStencil(stencil);
    return true;
}

}  // namespace engine
