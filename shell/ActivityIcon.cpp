/*
 * Builds one activity's list icon, the button first and then its badge, and returns early with
 * whatever exists if a picture fails to load.
 */
#include "shell/ActivityIcon.h"

#include "engine/action_composite.h"
#include "engine/animation.h"
#include "engine/sprite.h"
#include "engine/ui_button.h"

#include <string>

ActivityIcon createActivityIcon(int n, int playCount, const engine::ui::Widget::TouchCallback& onTouch) {
    ActivityIcon icon;
    icon.button = engine::ui::Button::create("NewLvlKwy_Icon_" + std::to_string(n) + ".png", "", "");
    // Both pointers are null here, so callers must check button before placing it.
    if (!icon.button) return icon;
    icon.button->addTouchEventListener(onTouch);
    icon.button->setTag(n);

    icon.newTag = engine::Sprite::create("NewTag_1.png");
    // The button is already complete with tag and listener, so an icon without a badge still
    // works.
    if (!icon.newTag) return icon;
    icon.newTag->setPosition(54, 254);
    icon.button->addChild(icon.newTag);
    if (playCount >= 1) icon.newTag->setVisible(false);
    auto* frames = engine::Animation::create({"NewTag_1.png", "NewTag_2.png", "NewTag_3.png"}, 0.16f);
    icon.newTag->runAction(engine::Repeat::create(engine::Animate::create(frames), engine::kRepeatForever));
    return icon;
}
