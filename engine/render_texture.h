// An offscreen picture that nodes are drawn into and that can be saved as a PNG file.
#pragma once

#include "engine/node.h"

#include <memory>
#include <string>

namespace engine {

struct Image;

class RenderTexture : public Node {
public:
    enum class Format { RGBA8888 };
    enum class DepthStencil { None, Depth24Stencil8 };

    static RenderTexture* create(int width, int height, Format format = Format::RGBA8888,
                                 DepthStencil depth = DepthStencil::None);
    bool init() override;
    bool init(int width, int height, Format format, DepthStencil depth);
    ~RenderTexture() override;

    // Between begin and end, visit draws a node with its own transform only (its ancestors
    // ignored), from the texture's lower-left corner at one unit per texel; the node need not
    // be in the scene graph. Hidden nodes are not drawn.
    void begin();
    void beginWithClear(float r, float g, float b, float a);
    void visit(Node* node);
    void end();
    void clear(float r, float g, float b, float a);

    // Written synchronously into the writable directory (a temporary file, then renamed);
    // false when it could not be written.
    bool saveToFile(const std::string& fileName, bool rgba = true);
    static void failSavesForTests(bool fail);

    int pixelsWide() const { return width_; }
    int pixelsHigh() const { return height_; }
    const Image& image() const { return *image_; }

    const char* typeName() const override { return "RenderTexture"; }

private:
    int width_ = 0;
    int height_ = 0;
    std::unique_ptr<Image> image_;
    bool drawing_ = false;
};

}  // namespace engine
