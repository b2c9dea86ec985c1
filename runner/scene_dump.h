// The `dump` text: the running scene's node tree, one node a line, and a hash of it that pins
// the whole scene graph in a test.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace engine {
class Node;
}

namespace runner {

// Depth-first in child order, two spaces of indent a level:
//   Sprite picture="a.png" pos=(384,512) box=(0,0,768,1024) scale=(1,1) opacity=255 visible=true tag=-1
// pos is in the parent's space, box is the content rectangle in window coordinates. Numbers are
// written as their shortest exact decimal, so the text is the same on every machine.
std::string dumpTree(const engine::Node* root);

// FNV-1a, 64 bits.
std::uint64_t hashText(std::string_view text);

}  // namespace runner
