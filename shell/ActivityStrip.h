// The horizontal strip of activity icons, least played first, that the exit pop-up and the
// between-activities screen show along their bottom edge.
#pragma once

#include "engine/geometry.h"
#include "engine/sprite.h"
#include "engine/ui_button.h"
#include "engine/ui_scroll_view.h"

#include <array>

inline constexpr int kStripActivities = 10;

struct ActivityStripParts {
    std::array<engine::ui::Button*, kStripActivities>& buttons;  // entry n - 1 for activity n
    std::array<engine::Vec2, kStripActivities>& slots;           // slot 0 leftmost
    std::array<engine::Sprite*, kStripActivities>& newTags;
};

// A strip 768 x 250 at (384, 120) over 2500 units, bouncing, without scroll bar; icon n (play
// count from LevelValue, scale 0.8, tap handler onTap) stands in the slot of its place in the
// least-played order. The caller adds the strip to its layer.
engine::ui::ScrollView* createActivityStrip(const ActivityStripParts& parts,
                                            const engine::ui::Widget::TouchCallback& onTap);
