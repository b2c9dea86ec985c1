// How a screen hears the finger and the back key: one-by-one touches bound to its own three
// handlers, and a keyboard listener, both at the screen's scene-graph priority.
#pragma once

#include "engine/director.h"
#include "engine/event_dispatcher.h"
#include "engine/event_listener.h"
#include "engine/touch.h"

namespace kit {

// Binds the screen's onTouchBegan (answers whether it claims the touch), onTouchMoved and
// onTouchEnded to a new one-by-one listener that swallows claimed touches when `swallow` is
// set. A cancelled touch (its scene replaced or covered, the app sent to the background) goes
// to onTouchEnded, so a tool in hand is let go as by a lifted finger and never stays stuck.
// With `withKeys` a keyboard listener follows, registered second: its key release calls the
// screen's onKeyReleased when the screen has one and otherwise does nothing (the back key has
// no effect anywhere in the game). Both listeners live and pause with the screen. Returns the
// touch listener, for a screen that keeps it.
template <class Screen>
engine::EventListenerTouchOneByOne* listenForTouches(Screen* screen, bool swallow, bool withKeys) {
    using namespace engine;
    auto* dispatcher = Director::getInstance()->getEventDispatcher();
    auto* touches = EventListenerTouchOneByOne::create();
    touches->setSwallowTouches(swallow);
    touches->onTouchBegan = [screen](Touch* t, Event* e) { return screen->onTouchBegan(t, e); };
    touches->onTouchMoved = [screen](Touch* t, Event* e) { screen->onTouchMoved(t, e); };
    touches->onTouchEnded = [screen](Touch* t, Event* e) { screen->onTouchEnded(t, e); };
    touches->onTouchCancelled = [screen](Touch* t, Event* e) { screen->onTouchEnded(t, e); };
    dispatcher->addEventListenerWithSceneGraphPriority(touches, screen);
    if (!withKeys) return touches;
    auto* keys = EventListenerKeyboard::create();
    if constexpr (requires(KeyCode k, Event* e) { screen->onKeyReleased(k, e); })
        keys->onKeyReleased = [screen](KeyCode k, Event* e) { screen->onKeyReleased(k, e); };
    else
        keys->onKeyReleased = [](KeyCode, Event*) {};
    dispatcher->addEventListenerWithSceneGraphPriority(keys, screen);
    return touches;
}

}  // namespace kit
