// The touchable widget base: buttons and scroll views take the touches that land on them.
#pragma once

#include "engine/event_listener.h"
#include "engine/node.h"

#include <functional>

namespace engine {

namespace ui {

class ScrollView;

enum class TouchEventType { Began = 0, Moved = 1, Ended = 2, Cancelled = 3 };

class Widget : public Node {
public:
    using TouchCallback = std::function<void(Ref* sender, TouchEventType type)>;

    ~Widget() override;

    void addTouchEventListener(const TouchCallback& callback) { callback_ = callback; }
    void setTouchEnabled(bool enabled) { touchEnabled_ = enabled; }
    bool isTouchEnabled() const { return touchEnabled_; }
    void setSwallowTouches(bool swallow);
    bool isSwallowTouches() const { return swallow_; }

    // Whether a window point lands on this widget: inside its box, under no zero-scale
    // ancestor, and inside every scroll view that clips it. Never true for a NaN point.
    // Visibility plays no part here; a hidden widget is refused when the touch comes down.
    virtual bool hitTest(const Vec2& worldPoint) const;

    // Whether a touch that comes down at this point is taken: touch enabled, shown (itself
    // and every ancestor), and hit.
    bool takesTouchAt(const Vec2& worldPoint) const;

    void onEnter() override;
    void onExit() override;

protected:
    Widget();

    // Touch phases as seen by the widget; the default calls the callback.
    virtual bool onTouchBegan(const Vec2& worldPoint);
    virtual void onTouchMoved(const Vec2& worldPoint);
    virtual void onTouchEnded(const Vec2& worldPoint);
    virtual void onTouchCancelled();
    // The widget leaves the scene while it follows a touch: forget it without telling anyone.
    virtual void abandonTouch() {}
    void notify(TouchEventType type);
    // Stops following the touch in progress (the cancelled phase runs); its later moves still
    // reach the enclosing scroll view.
    void cancelTouch();

    TouchCallback callback_;
    RefPtr<EventListenerTouchOneByOne> listener_;
    bool touchEnabled_ = true;
    bool swallow_ = true;

private:
    friend class ScrollView;
    void registerListener();
    bool began(Touch* touch);
    void moved(Touch* touch);
    void finished(Touch* touch, bool cancelled);

    int touchId_ = -1;        // the touch this widget follows; other fingers on it are only claimed
    bool following_ = false;  // cleared when a scroll view takes the touch over
    RefPtr<ScrollView> scrollParent_;
};

}  // namespace ui
}  // namespace engine
