// The touchable widget base: buttons and scroll views take the touches that land on them.
#pragma once

#include "engine/node.h"

#include <functional>

namespace engine {

class EventListenerTouchOneByOne;

namespace ui {

enum class TouchEventType { Began = 0, Moved = 1, Ended = 2, Cancelled = 3 };

class Widget : public Node {
public:
    using TouchCallback = std::function<void(Ref* sender, TouchEventType type)>;

    void addTouchEventListener(const TouchCallback& callback) { callback_ = callback; }
    void setTouchEnabled(bool enabled) { touchEnabled_ = enabled; }
    bool isTouchEnabled() const { return touchEnabled_; }
    void setSwallowTouches(bool swallow);
    bool isSwallowTouches() const { return swallow_; }

    // Whether a window point lands on this widget: inside its box, under no zero-scale
    // ancestor, and inside every scroll view that clips it. Never true for a NaN point.
    virtual bool hitTest(const Vec2& worldPoint) const;

    void onEnter() override;
    void onExit() override;

protected:
    // Touch phases as seen by the widget; the default calls the callback.
    virtual bool onTouchBegan(const Vec2& worldPoint);
    virtual void onTouchMoved(const Vec2& worldPoint);
    virtual void onTouchEnded(const Vec2& worldPoint);
    virtual void onTouchCancelled();
    void notify(TouchEventType type);

    TouchCallback callback_;
    EventListenerTouchOneByOne* listener_ = nullptr;
    bool touchEnabled_ = true;
    bool swallow_ = true;
};

}  // namespace ui
}  // namespace engine
