// The icon of an activity in every activity list: a button tagged with the activity's number
// and, on it, an animated NEW badge that shows until the activity has been played.
#pragma once

#include "engine/ui_widget.h"

namespace engine {
class Sprite;
namespace ui {
class Button;
}
}  // namespace engine

struct ActivityIcon {
    engine::ui::Button* button = nullptr;
    engine::Sprite* newTag = nullptr;
};

// Button "NewLvlKwy_Icon_<n>.png" (no pressed or disabled picture) with tag n and the given
// touch listener; its badge "NewTag_1.png" at (54, 254) in the icon's space, hidden when
// playCount is 1 or more, cycles its three pictures every 0.16 s for ever, hidden or not.
// The caller places, scales and adds the button.
ActivityIcon createActivityIcon(int n, int playCount, const engine::ui::Widget::TouchCallback& onTouch);
