/*
 * Writes a node tree as text, one line a node, each parent before its children and two spaces
 * deeper at each level. dumpTree starts the recursion and gives an empty text for a null root;
 * hashText reduces a text to 64 bits.
 */
#include "runner/scene_dump.h"

#include "engine/node.h"
#include "runner/node_finder.h"

#include <charconv>

namespace runner {
namespace {

std::string number(float v) {
    if (v == 0.f) v = 0.f;  // -0 reads as 0
    char text[32];
    // to_chars gives the shortest text that reads back as the same float, whatever the locale.
    const auto end = std::to_chars(text, text + sizeof text, v).ptr;
    return std::string(text, end);
}

void dumpNode(const engine::Node* node, int depth, std::string& out) {
    const engine::Size size = node->getContentSize();
    // The box is in world coordinates, with the ancestors' transforms applied, while pos and scale
    // are the node's own values.
    const engine::Rect box = node->getNodeToWorldTransform().applyToRect({0, 0, size.width, size.height});
    out.append(std::size_t(depth) * 2, ' ');
    out += node->typeName();
    out += " picture=\"" + shownPicture(node) + "\"";
    out += " pos=(" + number(node->getPositionX()) + "," + number(node->getPositionY()) + ")";
    out += " box=(" + number(box.origin.x) + "," + number(box.origin.y) + "," + number(box.size.width) + "," +
           number(box.size.height) + ")";
    out += " scale=(" + number(node->getScaleX()) + "," + number(node->getScaleY()) + ")";
    out += " opacity=" + std::to_string(node->getOpacity());
    out += node->isVisible() ? " visible=true" : " visible=false";
    out += " tag=" + std::to_string(node->getTag());
    out += '\n';
    for (const engine::Node* child : node->getChildren()) dumpNode(child, depth + 1, out);
}

}  // namespace

std::string dumpTree(const engine::Node* root) {
    std::string out;
    if (root) dumpNode(root, 0, out);
    return out;
}

std::uint64_t hashText(std::string_view text) {
    std::uint64_t h = 14695981039346656037ull;
    // Read as unsigned, so bytes above 127 hash alike whether or not char is signed. The
    // multiplication wraps modulo 2^64.
    for (unsigned char c : text) {
        h ^= c;
        h *= 1099511628211ull;
    }
    return h;
}

}  // namespace runner
