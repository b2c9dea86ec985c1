// The banner squeeze: an activity's layer gives the top banner its room once the banner has
// a height, and the background music is kept going.
#pragma once

namespace engine {
class Node;
}

// Checks at once and then every second for as long as the layer lives.
void viewScale(engine::Node* node);
