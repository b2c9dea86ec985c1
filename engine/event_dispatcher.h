// Hands touches and keys to listeners: fixed priorities below zero first, then the scene graph
// from the front-most node back, then fixed priorities of zero and above; lower values first.
#pragma once

#include "engine/event_listener.h"
#include "engine/ref.h"
#include "engine/touch.h"
#include "engine/view.h"

#include <cstdint>
#include <vector>

namespace engine {

class Node;
class Scene;

class EventDispatcher {
public:
    // Both retain the listener until it is removed.
    void addEventListenerWithSceneGraphPriority(EventListener* listener, Node* node);
    void addEventListenerWithFixedPriority(EventListener* listener, int priority);
    void removeEventListener(EventListener* listener);
    void removeEventListenersForTarget(Node* node);
    void removeAllEventListeners();
    std::size_t listenerCount() const { return listeners_.size(); }

    // Scene-graph listeners hear only while their node runs in `scene` and is not paused.
    void dispatchTouch(const TouchInput& input, Scene* scene);
    void dispatchKey(KeyCode key, bool pressed, Scene* scene);

    // Claimed touches whose listener hangs under `scene` (every claim when null) are cancelled:
    // the claimers hear onTouchCancelled and nothing more of those touches.
    void cancelTouches(Scene* scene);
    // Forgets every touch in progress without telling anyone.
    void dropTouches() { active_.clear(); }
    std::size_t activeTouchCount() const { return active_.size(); }

private:
    struct ActiveTouch {
        RefPtr<Touch> touch;
        std::vector<RefPtr<EventListenerTouchOneByOne>> claimers;
    };

    void add(EventListener* listener, Node* node, int priority);
    template <class L>
    std::vector<RefPtr<L>> inPriorityOrder(Scene* scene) const;
    bool hears(const EventListener& listener, Scene* scene) const;
    void began(const TouchInput& input, Scene* scene);
    void followUp(const TouchInput& input);
    ActiveTouch* find(int id);

    std::vector<RefPtr<EventListener>> listeners_;
    std::vector<ActiveTouch> active_;
    std::uint64_t nextAdded_ = 0;
};

}  // namespace engine
