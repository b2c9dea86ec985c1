// Shows its children only where a stencil node has drawn (alpha above the threshold).
#pragma once

#include "engine/node.h"

namespace engine {

class ClippingNode : public Node {
public:
    static ClippingNode* create();
    static ClippingNode* create(Node* stencil);
    bool init() override;
    bool init(Node* stencil);

    // The stencil may be drawn elsewhere in the tree as well; the clip only borrows it.
    void setStencil(Node* stencil) { stencil_ = stencil; }
    Node* getStencil() const { return stencil_.get(); }
    void setAlphaThreshold(float t) { alphaThreshold_ = t; }
    float getAlphaThreshold() const { return alphaThreshold_; }
    void setInverted(bool inverted) { inverted_ = inverted; }
    bool isInverted() const { return inverted_; }

    const char* typeName() const override { return "Clipping"; }

private:
    RefPtr<Node> stencil_;
    float alphaThreshold_ = 1.f;
    bool inverted_ = false;
};

}  // namespace engine
