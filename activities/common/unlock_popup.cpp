/*
 * Builds a closed pop-up from a layer, a dim, a picture and two buttons, and returns pointers to
 * its parts so that the screen can open it and work with them.
 */
#include "activities/common/unlock_popup.h"

#include "activities/common/sprite_placer.h"
#include "engine/action_composite.h"
#include "engine/action_interval.h"
#include "engine/layer.h"
#include "engine/sprite.h"
#include "engine/ui_button.h"

using namespace engine;

namespace kit {

UnlockPopupParts addUnlockPopup(Node* screen, const char* picture, const ui::Widget::TouchCallback& onButton) {
    UnlockPopupParts parts;
    parts.layer = Layer::create();
    // Scale and position both keep the pop-up out of sight, so the screen has to change both to
    // open it.
    parts.layer->setScale(0);
    parts.layer->setPosition(2000, 2000);
    screen->addChild(parts.layer, 1000);
    // Added first, so it lies beneath the picture and the buttons. It gets no listener: a press on
    // it never reaches onButton.
    parts.dim = ui::Button::create("Zub_BG_BlackLock.png");
    parts.dim->setPosition({384, 512});
    parts.dim->setZoomScale(0);
    parts.layer->addChild(parts.dim);
    parts.picture = addSpriteAt(parts.layer, picture, {384, 512});
    parts.watch = ui::Button::create("watch_btn.png");
    parts.watch->setPosition({384, 335});
    // Both buttons share one callback, and the tag is what lets it tell them apart.
    parts.watch->setTag(1);
    parts.watch->runAction(RepeatForever::create(Sequence::create(ScaleTo::create(0.5f, 0.9f), ScaleTo::create(0.5f, 1.0f))));
    parts.watch->addTouchEventListener(onButton);
    parts.layer->addChild(parts.watch);
    parts.close = ui::Button::create("close_button.png");
    parts.close->setPosition({570, 670});
    parts.close->setTag(2);
    parts.close->addTouchEventListener(onButton);
    parts.layer->addChild(parts.close);
    return parts;
}

}  // namespace kit
