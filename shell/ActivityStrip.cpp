/*
 * Builds the icons and places them twice: first in activity order, then by rank in the play order.
 * The caller's arrays are filled on the way: buttons and newTags stay indexed by activity, while
 * slots is indexed by place.
 */
#include "shell/ActivityStrip.h"

#include "app/GameGlobals.h"
#include "shell/ActivityIcon.h"
#include "shell/LeastPlayedOrder.h"

using namespace engine;

ui::ScrollView* createActivityStrip(const ActivityStripParts& parts, const ui::Widget::TouchCallback& onTap) {
    ui::ScrollView* strip = ui::ScrollView::create();
    strip->setDirection(ui::ScrollDirection::Horizontal);
    strip->setPosition(Vec2{384.f, 120.f});
    strip->setAnchorPoint(Vec2{0.5f, 0.5f});
    strip->setContentSize(Size{768.f, 250.f});
    strip->setInnerContainerSize(Size{2500.f, 220.f});
    strip->setBounceEnabled(true);
    strip->setScrollBarEnabled(false);

    const float middle = strip->getContentSize().height / 2;
    // Centres run from 130 to 130 + 250 * 9 = 2380, inside the 2500-unit inner width.
    for (int k = 0; k < kStripActivities; ++k) parts.slots[k] = Vec2{130.f + 250.f * static_cast<float>(k), 125.f};
    for (int n = 1; n <= kStripActivities; ++n) {
        ActivityIcon icon = createActivityIcon(n, LevelValue[n], onTap);
        icon.button->setPosition(Vec2{parts.slots[n - 1].x, middle});
        icon.button->setScale(0.8f);
        strip->addChild(icon.button);
        parts.buttons[n - 1] = icon.button;
        parts.newTags[n - 1] = icon.newTag;
    }

    const std::vector<int> order = leastPlayedOrder();
    // The order holds activity numbers from 1: if order[0] is 7, buttons[6] moves to x = 130.
    for (std::size_t k = 0; k < order.size() && k < parts.slots.size(); ++k)
        parts.buttons[order[k] - 1]->setPosition(Vec2{parts.slots[k].x, middle});
    return strip;
}
