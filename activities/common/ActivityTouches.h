// The touch wiring of an activity screen: one one-by-one listener bound to the screen's three
// touch handlers at its scene-graph priority.
#pragma once

#include "engine/director.h"
#include "engine/event_dispatcher.h"
#include "engine/event_listener.h"
#include "engine/touch.h"

// A cancelled touch is handed to the screen as an ended one, so whatever the finger started
// (a top bar sent away, an item in hand) is let go exactly as at a lift and nothing stays stuck.
template <class Screen>
void listenToActivityTouches(Screen* screen, bool swallow) {
    using namespace engine;
    auto* touches = EventListenerTouchOneByOne::create();
    touches->setSwallowTouches(swallow);
    touches->onTouchBegan = [screen](Touch* t, Event* e) { return screen->onTouchBegan(t, e); };
    touches->onTouchMoved = [screen](Touch* t, Event* e) { screen->onTouchMoved(t, e); };
    touches->onTouchEnded = [screen](Touch* t, Event* e) { screen->onTouchEnded(t, e); };
    touches->onTouchCancelled = [screen](Touch* t, Event* e) { screen->onTouchEnded(t, e); };
    Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(touches, screen);
}
