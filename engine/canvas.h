// Software raster primitives: pictures, boxes, text coverage and dots drawn through affine
// transforms into an Image, limited by stencil masks and clip rectangles.
#pragma once

#include "engine/geometry.h"
#include "engine/image.h"

#include <functional>
#include <vector>

namespace engine {

// Coordinates are the target's own units, y up, origin at its lower-left
// corner, one unit per pixel: design space on the 768 x 1024 screen image,
// texels on a render texture. A pixel is drawn when its centre falls inside
// the shape (left and bottom edges inclusive, right and top exclusive), and a
// picture is sampled at the nearest texel. Colours are straight alpha and
// blend source-over.
class Canvas {
public:
    explicit Canvas(Image& target);

    Image& target() { return *states_.back().image; }
    int width() const { return states_.back().image->width; }
    int height() const { return states_.back().image->height; }

    // Sets every pixel of the target; masks and clip rectangles do not apply.
    void clear(Color4B color);

    // `localToTarget` maps the picture's own rectangle (0, 0, width, height),
    // y up, into the target; negative scales flip it. The texel colour is
    // multiplied by `tint` and its alpha by `opacity`.
    void drawImage(const Image& image, const Transform& localToTarget, uint8_t opacity = 255,
                   Color3B tint = Color3B::white());
    // Only the texels inside `part` (picture units, y up), each where it lies in
    // the whole picture: the visible part of a progress bar.
    void drawImagePart(const Image& image, const Rect& part, const Transform& localToTarget,
                       uint8_t opacity = 255, Color3B tint = Color3B::white());
    void fillRect(const Rect& local, const Transform& localToTarget, Color4B color);
    // A filled box with an outline `outlineWidth` target units wide inside its
    // edge, whatever the transform's scale.
    void drawBox(const Rect& local, const Transform& localToTarget, Color4B fill, Color4B outline,
                 float outlineWidth = 1.f);
    // Coverage (text from Font::render) painted in `color`; its rectangle is
    // (0, 0, width, height) like a picture's.
    void drawCoverage(const Coverage& coverage, const Transform& localToTarget, Color4B color);
    void drawDot(Vec2 centre, float radius, const Transform& localToTarget, Color4B color);

    // Draws made inside `drawStencil` change no pixel; they build a mask that
    // counts where their alpha exceeds alphaThreshold * 255 (a negative
    // threshold counts every pixel a shape covers). Until popMask, every draw
    // is limited to that mask and to the masks pushed before it.
    void pushMask(float alphaThreshold, const std::function<void()>& drawStencil);
    void popMask();
    // A rectangle in target units; nested rectangles intersect.
    void pushClipRect(const Rect& rect);
    void popClipRect();

    // Draws go to `image`, in its own units, with no mask or clip rectangle,
    // until popTarget returns to the previous target and its masks and clips.
    void pushTarget(Image& image);
    void popTarget();

    // Test-only: with false, boxes and fills take the general per-pixel path instead of their
    // span fills, faded or tinted pictures work out each texel's shade instead of looking it
    // up, and translucent pixels blend one by one, not four at a time; so a test can show that
    // both give the same pixels.
    void setFastPathsForTests(bool on) { fastPaths_ = on; }

private:
    struct PixelBox {
        int x0 = 0, y0 = 0, x1 = -1, y1 = -1;  // inclusive; rows counted from the top
        bool empty() const { return x1 < x0 || y1 < y0; }
        PixelBox operator&(const PixelBox& o) const {
            return {x0 > o.x0 ? x0 : o.x0, y0 > o.y0 ? y0 : o.y0, x1 < o.x1 ? x1 : o.x1, y1 < o.y1 ? y1 : o.y1};
        }
    };
    struct State {
        explicit State(Image* target) : image(target) {}
        Image* image = nullptr;
        std::vector<Coverage> masks;  // each already limited by the ones below it
        std::vector<PixelBox> clips;  // each already intersected with the ones below it
        Coverage* building = nullptr; // the mask being built, if any
        int buildThreshold = 0;
    };

    // Calls fn with each row's run of pixels whose centres fall inside `local`.
    template <class SpanFn>
    void forEachSpan(const Rect& local, const Transform& localToTarget, const SpanFn& fn);

    std::vector<State> states_;
    bool fastPaths_ = true;
};

}  // namespace engine
