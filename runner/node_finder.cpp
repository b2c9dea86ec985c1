/*
 * Finds the point to touch for a picture given by name. Candidates are tried from the topmost
 * down, and one whose point falls outside the window or a surrounding scroll view is passed over
 * for the next match.
 */
#include "runner/node_finder.h"

#include "engine/scene.h"
#include "engine/sprite.h"
#include "engine/ui_button.h"
#include "engine/ui_scroll_view.h"
#include "runner/script.h"

#include <algorithm>

namespace runner {
namespace {

// A zero scale on any ancestor flattens the node too, so the whole chain is tested. Negative
// scales, which mirror a node, pass.
bool noZeroScaleUpwards(const engine::Node* node) {
    for (const engine::Node* n = node; n; n = n->getParent())
        if (n->getScaleX() == 0.f || n->getScaleY() == 0.f) return false;
    return true;
}

bool insideWindow(engine::Vec2 p) { return p.x >= 0 && p.x <= windowWidth && p.y >= 0 && p.y <= windowHeight; }

// A scroll view shows and hits its contents only inside its view rectangle.
bool insideClippingViews(const engine::Node* node, engine::Vec2 p) {
    for (const engine::Node* n = node->getParent(); n; n = n->getParent())
        if (auto* view = dynamic_cast<const engine::ui::ScrollView*>(n); view && !view->viewRectInWorld().containsPoint(p))
            return false;
    return true;
}

}  // namespace

// A button answers with its normal picture whatever its state. Other kinds of node give an empty
// name, which findTouchTarget refuses to search for.
std::string shownPicture(const engine::Node* node) {
    if (auto* sprite = dynamic_cast<const engine::Sprite*>(node)) return sprite->getPictureName();
    if (auto* button = dynamic_cast<const engine::ui::Button*>(node)) return button->getNormalPictureName();
    return {};
}

std::optional<TouchTarget> findTouchTarget(engine::Scene* scene, const std::string& picture, engine::Vec2 offset) {
    if (!scene || picture.empty()) return std::nullopt;
    // Hidden subtrees are already left out of the visible draw order.
    const std::vector<engine::Node*> order = engine::nodesInDrawOrder(scene, true);
    for (auto it = order.rbegin(); it != order.rend(); ++it) {
        engine::Node* node = *it;
        if (shownPicture(node) != picture || !noZeroScaleUpwards(node)) continue;
        const engine::Size size = node->getContentSize();
        // The centre is converted before the offset is added, so the offset counts in world units:
        // {10, 0} moves the point by 10 even on a node drawn at half size.
        const engine::Vec2 point = node->convertToWorldSpace({size.width / 2, size.height / 2}) + offset;
        if (insideWindow(point) && insideClippingViews(node, point)) return TouchTarget{node, point};
    }
    return std::nullopt;
}

}  // namespace runner
