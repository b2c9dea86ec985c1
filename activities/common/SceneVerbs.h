// Verbs every activity screen speaks alike: wrapping its layer in a scene, placing sprites,
// box hit tests, its touch and key wiring, and the ActionCooldown time lock.
#pragma once

#include "engine/action_interval.h"
#include "engine/director.h"
#include "engine/event_dispatcher.h"
#include "engine/event_listener.h"
#include "engine/layer.h"
#include "engine/scene.h"
#include "engine/sprite.h"
#include "engine/touch.h"

#include <string>

namespace activity {

// A scene holding the screen's layer; a layer that failed to build leaves the scene empty,
// which the activity switch refuses to open.
template <class Screen>
engine::Scene* sceneWith() {
    engine::Scene* scene = engine::Scene::create();
    if (Screen* layer = engine::createAutoreleased<Screen>()) scene->addChild(layer);
    return scene;
}

inline engine::Sprite* addSprite(engine::Node* parent, const std::string& picture, engine::Vec2 position, int z = 0) {
    engine::Sprite* s = engine::Sprite::create(picture);
    s->setPosition(position);
    parent->addChild(s, z);
    return s;
}

inline engine::Sprite* addHidden(engine::Node* parent, const std::string& picture, engine::Vec2 position, int z = 0) {
    engine::Sprite* s = addSprite(parent, picture, position, z);
    s->setVisible(false);
    return s;
}

// Hits use bounding boxes in the parent's space, whether the node shows or not.
inline bool contains(const engine::Node* node, engine::Vec2 point) { return node->getBoundingBox().containsPoint(point); }

inline bool overlaps(const engine::Node* a, const engine::Node* b) {
    return a->getBoundingBox().intersectsRect(b->getBoundingBox());
}

// One-by-one touches and the back key, both with scene-graph priority on the screen. A
// cancelled touch lets go like a lifted finger, so nothing stays held when a pushed screen
// covers the activity. Returns the touch listener.
template <class Screen>
engine::EventListenerTouchOneByOne* listenToTouchesAndKeys(Screen* screen, bool swallow) {
    using namespace engine;
    auto* touches = EventListenerTouchOneByOne::create();
    touches->setSwallowTouches(swallow);
    touches->onTouchBegan = [screen](Touch* t, Event* e) { return screen->onTouchBegan(t, e); };
    touches->onTouchMoved = [screen](Touch* t, Event* e) { screen->onTouchMoved(t, e); };
    touches->onTouchEnded = [screen](Touch* t, Event* e) { screen->onTouchEnded(t, e); };
    touches->onTouchCancelled = [screen](Touch* t, Event* e) { screen->onTouchEnded(t, e); };
    auto* dispatcher = Director::getInstance()->getEventDispatcher();
    dispatcher->addEventListenerWithSceneGraphPriority(touches, screen);
    auto* keys = EventListenerKeyboard::create();
    keys->onKeyReleased = [screen](KeyCode k, Event* e) { screen->onKeyReleased(k, e); };
    dispatcher->addEventListenerWithSceneGraphPriority(keys, screen);
    return touches;
}

// ActionCooldown: the guarded act is refused while `clock` runs any action; an accepted act
// starts a plain delay of `seconds` on it.
inline bool coolingDown(const engine::Node* clock) { return clock->getNumberOfRunningActions() != 0; }

inline void startCooldown(engine::Node* clock, float seconds) { clock->runAction(engine::DelayTime::create(seconds)); }

}  // namespace activity
