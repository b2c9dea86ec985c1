// Listeners the event dispatcher asks: one-by-one touches and the keyboard.
#pragma once

#include "engine/ref.h"

#include <cstdint>
#include <functional>

namespace engine {

class Node;
class Touch;

// What a handler is told besides the touch or key: the node its listener is bound to.
class Event {
public:
    explicit Event(Node* target) : target_(target) {}
    Node* getCurrentTarget() const { return target_; }

private:
    Node* target_;
};

class EventListener : public Ref {
public:
    void setEnabled(bool enabled) { enabled_ = enabled; }
    bool isEnabled() const { return enabled_; }
    // The node for scene-graph priority, null for a fixed-priority listener.
    Node* getSceneGraphNode() const { return node_; }
    int getFixedPriority() const { return fixedPriority_; }
    bool isRegistered() const { return registered_; }

private:
    friend class EventDispatcher;
    bool enabled_ = true;
    bool registered_ = false;
    Node* node_ = nullptr;
    int fixedPriority_ = 0;
    std::uint64_t addedAt_ = 0;
};

class EventListenerTouchOneByOne : public EventListener {
public:
    static EventListenerTouchOneByOne* create();
    bool init() { return true; }

    // Began answers whether the listener claims the touch; only claimers hear the rest of it.
    std::function<bool(Touch*, Event*)> onTouchBegan;
    std::function<void(Touch*, Event*)> onTouchMoved;
    std::function<void(Touch*, Event*)> onTouchEnded;
    std::function<void(Touch*, Event*)> onTouchCancelled;

    // A swallowing claim keeps the began from the listeners behind this one.
    void setSwallowTouches(bool swallow) { swallow_ = swallow; }
    bool isSwallowTouches() const { return swallow_; }

private:
    bool swallow_ = false;
};

enum class KeyCode { None, Back, Menu, Enter, Space, Escape };

class EventListenerKeyboard : public EventListener {
public:
    static EventListenerKeyboard* create();
    bool init() { return true; }

    std::function<void(KeyCode, Event*)> onKeyPressed;
    std::function<void(KeyCode, Event*)> onKeyReleased;
};

}  // namespace engine
