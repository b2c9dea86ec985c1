// The software renderer: the running scene, or any node's subtree, drawn into an RGBA picture.
#pragma once

#include "engine/geometry.h"

#include <cstddef>
#include <string>

namespace engine {

class Canvas;
class Node;
struct Image;

// The running scene into a 768 x 1024 picture, over opaque black; during a fade the outgoing
// scene darkens to the fade colour over the first half and the incoming one comes out of it
// over the second. False, with a black picture, when no scene runs. A picture of that size
// already in `out` is drawn over, not allocated again.
bool renderScene(Image& out);

// The same picture as a PNG file (zlib level 1, renamed into place, not synced); false when
// the file could not be written.
bool saveScreenshot(const std::string& path);

// Draws `root` and its subtree into the canvas's current target as if `toTarget` were the
// transform of root's parent: identity for the scene, and for a render texture, which thus
// leaves root's ancestors out. Hidden subtrees are left out; types the renderer does not know
// draw only their children.
void drawTree(Canvas& canvas, Node* root, const Transform& toTarget = Transform::identity());

// Pictures whose decoded pixels the renderer keeps; those no texture holder shows any more are
// let go at the next draw.
std::size_t decodedPictureCount();

}  // namespace engine
