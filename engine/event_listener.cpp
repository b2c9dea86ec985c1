/*
 * Both factories hand back an autoreleased listener, which the dispatcher retains once it is
 * added.
 */
#include "engine/event_listener.h"

namespace engine {

EventListenerTouchOneByOne* EventListenerTouchOneByOne::create() {
    return createAutoreleased<EventListenerTouchOneByOne>();
}

EventListenerKeyboard* EventListenerKeyboard::create() { return createAutoreleased<EventListenerKeyboard>(); }

}  // namespace engine
