// Walks a subtree in draw order and hands each node's own drawing to the canvas; clipping
// nodes draw their descendants inside a mask built from their stencil.
#include "engine/render.h"

#include "engine/canvas.h"
#include "engine/clipping_node.h"
#include "engine/director.h"
#include "engine/draw_node.h"
#include "engine/font.h"
#include "engine/label.h"
#include "engine/layer.h"
#include "engine/log.h"
#include "engine/particle_system.h"
#include "engine/placeholder.h"
#include "engine/png_io.h"
#include "engine/progress_timer.h"
#include "engine/render_texture.h"
#include "engine/skeleton.h"
#include "engine/sprite.h"
#include "engine/textures.h"
#include "engine/ui_button.h"
#include "engine/ui_scroll_view.h"
#include "engine/view.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <memory>
#include <numbers>
#include <optional>
#include <unordered_map>

namespace engine {

namespace {

// Decoded pixels per texture load. A load is told apart by its generation, so a file rewritten
// and loaded again after the texture cache was emptied is decoded afresh.
class PictureCache {
public:
    // Null when the texture has no readable file: it is then drawn as a placeholder.
    const Image* find(Texture& texture) {
        if (texture.getPath().empty()) return nullptr;
        auto it = entries_.find(texture.getGeneration());
        if (it == entries_.end() || it->second.texture.get() != &texture) {
            Entry e{RefPtr<Texture>(&texture), readPng(texture.getPath())};
            if (!e.image) log("render", "could not decode %s, drawn as a placeholder", texture.getPath().c_str());
            it = entries_.insert_or_assign(texture.getGeneration(), std::move(e)).first;
        }
        return it->second.image ? &*it->second.image : nullptr;
    }

    // Pictures that only this cache still holds are shown by no one any more.
    void dropUnused() {
        std::erase_if(entries_, [](const auto& kv) { return kv.second.texture->getReferenceCount() == 1; });
    }
    std::size_t size() const { return entries_.size(); }

private:
    struct Entry {
        RefPtr<Texture> texture;
        std::optional<Image> image;
    };
    std::unordered_map<std::uint64_t, Entry> entries_;
};

PictureCache& pictures() {
    static PictureCache cache;
    return cache;
}

Font* placeholderFont() {
    static std::unique_ptr<Font> font = Font::open("", FontStyle::Regular);
    return font.get();
}

// The label knows which face it measured its text with; the same file draws it.
Font* labelFont(const std::string& path) {
    static std::map<std::string, std::unique_ptr<Font>> faces;
    auto it = faces.find(path);
    if (it == faces.end()) it = faces.emplace(path, Font::load(path)).first;
    return it->second.get();
}

HAlign toHAlign(TextHAlignment a) {
    switch (a) {
        case TextHAlignment::Center: return HAlign::Center;
        case TextHAlignment::Right: return HAlign::Right;
        default: return HAlign::Left;
    }
}

VAlign toVAlign(TextVAlignment a) {
    switch (a) {
        case TextVAlignment::Center: return VAlign::Center;
        case TextVAlignment::Bottom: return VAlign::Bottom;
        default: return VAlign::Top;
    }
}

uint8_t toByte(float unit) { return static_cast<uint8_t>(std::lround(std::clamp(unit, 0.f, 1.f) * 255.f)); }

uint8_t times(uint8_t a, uint8_t b) { return static_cast<uint8_t>((a * b + 127) / 255); }

// A colour of the 0..1 kind under a node's tint and opacity.
Color4B shaded(const Color4F& c, Color3B tint, uint8_t opacity) {
    return {times(toByte(c.r), tint.r), times(toByte(c.g), tint.g), times(toByte(c.b), tint.b),
            times(toByte(c.a), opacity)};
}

Transform translation(float x, float y) { return {1, 0, 0, 1, x, y}; }

// The x and y turns of a 3D rotation are drawn as flips: a scale by their cosine about the
// anchor, also for the children.
Transform localTransform(const Node& n) {
    Transform t = n.getNodeToParentTransform();
    const Vec3& r = n.getRotation3D();
    if (r.x == 0.f && r.y == 0.f) return t;
    const float sx = static_cast<float>(std::cos(r.y * std::numbers::pi / 180.0));
    const float sy = static_cast<float>(std::cos(r.x * std::numbers::pi / 180.0));
    const Vec2 ap = n.getAnchorPointInPoints();
    return t * translation(ap.x, ap.y) * Transform{sx, 0, 0, sy, 0, 0} * translation(-ap.x, -ap.y);
}

bool isClipper(const Node* n) {
    return dynamic_cast<const ClippingNode*>(n) != nullptr || dynamic_cast<const ui::ScrollView*>(n) != nullptr;
}

Color3B times(Color3B a, Color3B b) { return {times(a.r, b.r), times(a.g, b.g), times(a.b, b.b)}; }

class TreePainter {
public:
    TreePainter(Canvas& canvas, Node* root, const Transform& toTarget)
        : canvas_(canvas), root_(root), toTarget_(toTarget) {}

    void paint() {
        if (root_) paint(root_, true);
    }

private:
    // Draws `top`'s subtree in draw order, `top` itself only when asked; what lies under a
    // clipper below `top` is left to that clipper.
    void paint(Node* top, bool withTop) {
        for (Node* n : nodesInDrawOrder(top, true)) {
            if (n == top && !withTop) continue;
            if (underClipper(n, top, withTop)) continue;
            const Transform xf = transformOf(n);
            drawOwn(n, xf);
            if (auto* clip = dynamic_cast<ClippingNode*>(n)) paintClipped(clip, xf);
            else if (auto* view = dynamic_cast<ui::ScrollView*>(n)) paintScrolled(view, xf);
        }
    }

    static bool underClipper(const Node* n, const Node* top, bool withTop) {
        for (const Node* a = n->getParent(); a; a = a->getParent()) {
            if (a == top) return withTop && isClipper(top);
            if (isClipper(a)) return true;
        }
        return false;
    }

    const Transform& transformOf(Node* n) {
        if (auto it = transforms_.find(n); it != transforms_.end()) return it->second;
        Transform parent = n == root_ || !n->getParent() ? toTarget_ : transformOf(n->getParent());
        return transforms_[n] = parent * localTransform(*n);
    }

    // The stencil is drawn as if it were the clip's child, wherever else it hangs.
    void paintClipped(ClippingNode* clip, const Transform& xf) {
        if (clip->getChildrenCount() == 0) return;
        Node* stencil = clip->getStencil();
        const float t = clip->getAlphaThreshold();
        canvas_.pushMask(t >= 1.f ? -1.f : t, [&] {
            if (stencil) TreePainter(canvas_, stencil, xf).paint();
        });
        paint(clip, false);
        canvas_.popMask();
    }

    // The view's own box under the drawing transform: in the scene it is the view rectangle
    // that hit tests use, and it stays right when a render texture draws the view.
    void paintScrolled(ui::ScrollView* view, const Transform& xf) {
        const Size& size = view->getContentSize();
        canvas_.pushClipRect(xf.applyToRect(Rect(0, 0, size.width, size.height)));
        paint(view, false);
        canvas_.popClipRect();
    }

    void drawOwn(Node* n, const Transform& xf) {
        const uint8_t opacity = n->getOpacity();
        const Color3B tint = n->getColor();
        if (auto* s = dynamic_cast<Sprite*>(n)) {
            drawSprite(*s, xf);
        } else if (auto* rt = dynamic_cast<RenderTexture*>(n)) {
            // A texture drawn into itself would read the pixels it is writing.
            if (&rt->image() != &canvas_.target()) canvas_.drawImage(rt->image(), xf, opacity, tint);
        } else if (auto* layer = dynamic_cast<LayerColor*>(n)) {
            const Size& size = layer->getContentSize();
            canvas_.fillRect(Rect(0, 0, size.width, size.height), xf, {tint.r, tint.g, tint.b, opacity});
        } else if (auto* shapes = dynamic_cast<DrawNode*>(n)) {
            drawShapes(*shapes, xf);
        } else if (auto* particles = dynamic_cast<ParticleSystemQuad*>(n)) {
            drawParticles(*particles, xf);
        } else if (auto* label = dynamic_cast<Label*>(n)) {
            drawLabel(*label, xf);
        } else if (auto* button = dynamic_cast<ui::Button*>(n)) {
            drawButton(*button, xf);
        } else if (auto* bar = dynamic_cast<ProgressTimer*>(n)) {
            drawProgress(*bar, xf);
        } else if (auto* skeleton = dynamic_cast<SkeletonAnimation*>(n)) {
            drawSkeleton(*skeleton, xf);
        }
    }

    void drawPicture(Texture& texture, const Transform& xf, uint8_t opacity, Color3B tint) {
        if (const Image* image = pictures().find(texture)) {
            canvas_.drawImage(*image, xf, opacity, tint);
        } else {
            const Rect box(0, 0, texture.getPixelsWide(), texture.getPixelsHigh());
            drawPlaceholder(canvas_, texture.getName(), box, xf, opacity, tint, placeholderFont());
        }
    }

    void drawSprite(Sprite& s, const Transform& xf) {
        Texture* texture = s.getTexture();
        if (!texture || s.getOpacity() == 0) return;
        Transform t = xf;
        if (s.isFlippedX() || s.isFlippedY()) {
            const Size& size = s.getContentSize();
            t = xf * Transform{s.isFlippedX() ? -1.f : 1.f, 0, 0, s.isFlippedY() ? -1.f : 1.f,
                               s.isFlippedX() ? size.width : 0.f, s.isFlippedY() ? size.height : 0.f};
        }
        drawPicture(*texture, t, s.getOpacity(), s.getColor());
    }

    void drawShapes(DrawNode& d, const Transform& xf) {
        for (const DrawNode::Shape& shape : d.shapes()) {
            const Color4B c = shaded(shape.color, d.getColor(), d.getOpacity());
            if (shape.kind == DrawNode::Shape::Kind::Dot) {
                canvas_.drawDot(shape.center, shape.size, xf, c);
            } else {
                const float half = shape.size / 2;
                canvas_.fillRect(Rect(shape.center.x - half, shape.center.y - half, shape.size, shape.size), xf, c);
            }
        }
    }

    // Free particles live in the window's space: only their size follows the emitter's
    // present scale and turn.
    void drawParticles(ParticleSystemQuad& ps, const Transform& xf) {
        const bool free = ps.getPositionType() == ParticleSystemQuad::PositionType::Free;
        for (const Particle& p : ps.particles()) {
            const Color4B c = shaded(p.color, ps.getColor(), ps.getOpacity());
            if (free) {
                const Vec2 at = toTarget_.apply(p.position);
                canvas_.drawDot({0, 0}, p.size / 2, Transform{xf.a, xf.b, xf.c, xf.d, at.x, at.y}, c);
            } else {
                canvas_.drawDot(p.position, p.size / 2, xf, c);
            }
        }
    }

    // Shadow first, then the outline, then the text; each is the same coverage drawn again.
    void drawLabel(Label& label, const Transform& xf) {
        if (label.getString().empty() || label.getOpacity() == 0) return;
        Font* font = labelFont(label.fontPath());
        if (!font) return;
        const int pixels = std::max(1, static_cast<int>(std::lround(label.getFontSize())));
        TextLayout layout;
        layout.hAlign = toHAlign(label.getHorizontalAlignment());
        layout.vAlign = toVAlign(label.getVerticalAlignment());
        layout.box = label.getDimensions();
        const TextBitmap text = font->render(label.getString(), pixels, layout);
        if (text.coverage.empty()) return;

        // The content box holds the text plus the outline on every side; the text sits in its middle.
        const Size& box = label.getContentSize();
        const Transform at = xf * translation((box.width - static_cast<float>(text.coverage.width)) / 2,
                                              (box.height - static_cast<float>(text.coverage.height)) / 2);
        const uint8_t opacity = label.getOpacity();
        auto faded = [opacity](Color4B c) { return Color4B{c.r, c.g, c.b, times(c.a, opacity)}; };
        const int o = label.getOutlineWidth();
        const Coverage outline = o > 0 ? dilate(text.coverage, o) : Coverage();
        const Coverage& body = o > 0 ? outline : text.coverage;
        const Transform bodyAt = o > 0 ? at * translation(static_cast<float>(-o), static_cast<float>(-o)) : at;
        if (label.hasShadow()) {
            const Size& d = label.getShadowOffset();
            canvas_.drawCoverage(body, bodyAt * translation(d.width, d.height), faded(label.getShadowColor()));
        }
        if (o > 0) canvas_.drawCoverage(outline, bodyAt, faded(label.getOutlineColor()));
        const Color4B c = label.getTextColor();
        const Color3B tinted = times(Color3B{c.r, c.g, c.b}, label.getColor());
        canvas_.drawCoverage(text.coverage, at, faded({tinted.r, tinted.g, tinted.b, c.a}));
    }

    // The current picture sits in the middle of the button's box, grown while it is held.
    void drawButton(ui::Button& button, const Transform& xf) {
        Texture* texture = button.currentTexture();
        if (!texture || button.getOpacity() == 0) return;
        const Size& box = button.getContentSize();
        const float zoom = button.pressedZoom();
        const Transform t = xf * translation(box.width / 2, box.height / 2) * Transform{zoom, 0, 0, zoom, 0, 0} *
                            translation(-texture->getPixelsWide() / 2, -texture->getPixelsHigh() / 2);
        drawPicture(*texture, t, button.getOpacity(), button.getColor());
    }

    void drawProgress(ProgressTimer& bar, const Transform& xf) {
        Sprite* sprite = bar.getSprite();
        Texture* texture = sprite ? sprite->getTexture() : nullptr;
        if (!texture) return;
        const uint8_t opacity = times(bar.getOpacity(), sprite->getOpacity());
        const Color3B tint = times(bar.getColor(), sprite->getColor());
        const Rect part = bar.visibleRect();
        if (const Image* image = pictures().find(*texture))
            canvas_.drawImagePart(*image, part, xf, opacity, tint);
        else
            drawPlaceholder(canvas_, texture->getName(), part, xf, opacity, tint, placeholderFont());
    }

    // No skeleton is animated here: a see-through box of its setup bounds, named after its
    // file and what it plays, shows where it stands.
    void drawSkeleton(SkeletonAnimation& skeleton, const Transform& xf) {
        std::string name = skeleton.getFile();
        if (TrackEntry* current = skeleton.getCurrent(0)) name += " " + current->animation;
        drawPlaceholder(canvas_, name, skeleton.setupBounds(), xf, times(skeleton.getOpacity(), 200),
                        skeleton.getColor(), placeholderFont());
    }

    Canvas& canvas_;
    Node* root_;
    Transform toTarget_;
    std::unordered_map<const Node*, Transform> transforms_;
};

}  // namespace

// Dropped here rather than per frame only: a process that draws only into render textures
// (no screen frames) would otherwise keep every picture it ever decoded.
void drawTree(Canvas& canvas, Node* root, const Transform& toTarget) {
    pictures().dropUnused();
    TreePainter(canvas, root, toTarget).paint();
}

std::size_t decodedPictureCount() { return pictures().size(); }

bool renderScene(Image& out) {
    const int w = static_cast<int>(kDesignSize.width), h = static_cast<int>(kDesignSize.height);
    // A frame buffer drawn into again keeps its pages: a fresh 3 MB one costs its page faults.
    if (out.width == w && out.height == h && out.pixels.size() == static_cast<std::size_t>(w) * h)
        out.fill({0, 0, 0, 255});
    else
        out = Image(w, h, {0, 0, 0, 255});
    Director* director = Director::getInstance();
    Scene* running = director->getRunningScene();
    if (!running) return false;
    Canvas canvas(out);
    if (!director->isInTransition()) {
        drawTree(canvas, running);
        return true;
    }
    const float progress = director->getTransitionProgress();
    const bool outgoing = progress < 0.5f;
    drawTree(canvas, outgoing ? director->getFadingOutScene() : running);
    const float cover = outgoing ? progress * 2.f : (1.f - progress) * 2.f;
    const Color3B c = director->getTransitionColor();
    canvas.fillRect(Rect(0, 0, kDesignSize.width, kDesignSize.height), Transform::identity(),
                    {c.r, c.g, c.b, toByte(cover)});
    return true;
}

bool saveScreenshot(const std::string& path) {
    Image frame;
    renderScene(frame);
    return writePng(path, frame, 1, PngDurability::RenameOnly);
}

}  // namespace engine
