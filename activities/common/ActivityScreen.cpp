/*
 * Gives activity screens a shared opening and sprite placement. The created nodes belong to their
 * parents, so callers hold plain pointers valid only while the parent keeps them.
 */
#include "activities/common/ActivityScreen.h"

#include "engine/analytics.h"
#include "services/Velmora.h"
#include "services/coin_panal.h"
#include "services/viewScale.h"

namespace activity {

coin_panal* openActivityScreen(engine::Layer* screen, const std::string& analyticsName) {
    engine::Analytics::setCurrentScreen(analyticsName, analyticsName);
    viewScale(screen);
    Velmora::removeVelmoraRewardListener();
    coin_panal* bar = coin_panal::create();
    // A missing bar is passed on as null, leaving the screen to decide whether it can go on.
    if (bar) screen->addChild(bar, 10);
    return bar;
}

engine::Sprite* addSprite(engine::Node* parent, const std::string& picture, engine::Vec2 position, int z) {
    engine::Sprite* s = engine::Sprite::create(picture);
    s->setPosition(position);
    parent->addChild(s, z);
    return s;
}

// Built by addSprite and then hidden, ready to be shown later.
engine::Sprite* addHidden(engine::Node* parent, const std::string& picture, engine::Vec2 position, int z) {
    engine::Sprite* s = addSprite(parent, picture, position, z);
    s->setVisible(false);
    return s;
}

}  // namespace activity
