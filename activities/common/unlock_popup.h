// The UnlockPopup the room decoration and the legacy puppy picker share: a layer parked at
// (2000, 2000) at scale 0 holding a full-window dim button, a picture, a pulsing watch button
// (tag 1) and a close button (tag 2), both reporting to the screen's button handler.
#pragma once

#include "engine/ui_widget.h"

namespace engine {
class Layer;
class Node;
class Sprite;
namespace ui {
class Button;
}
}  // namespace engine

namespace kit {

struct UnlockPopupParts {
    engine::Layer* layer = nullptr;
    engine::ui::Button* dim = nullptr;
    engine::Sprite* picture = nullptr;
    engine::ui::Button* watch = nullptr;
    engine::ui::Button* close = nullptr;
};

// Builds the pop-up as a child of `screen` at z 1000, in this order: the dim
// "Zub_BG_BlackLock.png" at (384, 512) with no zoom on press (it takes every touch behind the
// open pop-up), `picture` at (384, 512), "watch_btn.png" at (384, 335) scaling to 0.9 and back
// to 1 every second, "close_button.png" at (570, 670).
UnlockPopupParts addUnlockPopup(engine::Node* screen, const char* picture, const engine::ui::Widget::TouchCallback& onButton);

}  // namespace kit
