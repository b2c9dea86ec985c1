// A scroll view: a clipped window onto an inner container that a drag moves, without inertia.
// Widgets inside hand every phase of their touches on to it, so a drag that begins on a button
// still scrolls the list (and cancels the button).
#pragma once

#include "engine/ui_widget.h"

#include <functional>

namespace engine::ui {

enum class ScrollDirection { None, Vertical, Horizontal, Both };

enum class ScrollEventType {
    ScrollToTop, ScrollToBottom, ScrollToLeft, ScrollToRight,
    Scrolling,
    BounceTop, BounceBottom, BounceLeft, BounceRight,
    ContainerMoved, ScrollingBegan, ScrollingEnded, AutoscrollEnded
};

class ScrollView : public Widget {
public:
    using EventCallback = std::function<void(Ref* sender, ScrollEventType type)>;

    static ScrollView* create();
    bool init() override;

    void setDirection(ScrollDirection d) { direction_ = d; }
    ScrollDirection getDirection() const { return direction_; }

    // The view size is the content size; the inner container is never smaller than it.
    void setContentSize(const Size& viewSize) override;
    void setInnerContainerSize(const Size& size);
    const Size& getInnerContainerSize() const;
    Node* getInnerContainer() const { return inner_; }
    void setInnerContainerPosition(const Vec2& p);
    const Vec2& getInnerContainerPosition() const;

    // Children go into the inner container.
    void addChild(Node* child) override;
    void addChild(Node* child, int localZOrder) override;
    void addChild(Node* child, int localZOrder, int tag) override;

    void setBounceEnabled(bool enabled) { bounce_ = enabled; }
    bool isBounceEnabled() const { return bounce_; }
    // The bar is never drawn; the flag is kept for what asks.
    void setScrollBarEnabled(bool enabled) { scrollBar_ = enabled; }
    bool isScrollBarEnabled() const { return scrollBar_; }
    void addEventListener(const EventCallback& callback) { eventCallback_ = callback; }

    // Moves over the given time without easing; the attenuated flag is accepted and ignored.
    void scrollToTop(float seconds, bool attenuated);
    void scrollToBottom(float seconds, bool attenuated);
    void scrollToLeft(float seconds, bool attenuated);
    void scrollToRight(float seconds, bool attenuated);
    void jumpToTop();
    void jumpToBottom();
    void jumpToLeft();
    void jumpToRight();
    void stopAutoScroll();
    bool isAutoScrolling() const { return autoScrolling_; }

    // 0 with the top in view, 100 with the bottom in view; beyond while bouncing.
    float getScrolledPercentVertical() const;
    // 0 with the left end in view, 100 with the right end in view.
    float getScrolledPercentHorizontal() const;

    // The view rectangle in window coordinates, for clipping draws and hits.
    Rect viewRectInWorld() const;

    const char* typeName() const override { return "ScrollView"; }

    void onExit() override;
    void cleanup() override;

protected:
    bool onTouchBegan(const Vec2& worldPoint) override;
    void onTouchMoved(const Vec2& worldPoint) override;
    void onTouchEnded(const Vec2& worldPoint) override;
    void onTouchCancelled() override;
    void abandonTouch() override;

private:
    friend class Widget;
    // Every phase of a touch that a widget inside took; `sender` is cancelled once this view
    // starts to scroll under it.
    void interceptTouch(TouchEventType phase, const Vec2& worldPoint, Widget* sender);
    bool beginDrag(const Vec2& worldPoint, Widget* owner);
    void dragTo(const Vec2& worldPoint);
    void endDrag();
    void forgetDrag();

    void emit(ScrollEventType type);
    void autoScrollStep(float dt);
    void startAutoScroll(const Vec2& target, float seconds);
    void endAutoScroll();
    // Moves the container; a move made by the finger or an auto-scroll also reports scrolling
    // and the ends it reaches.
    void moveInner(const Vec2& p, bool scrolling);
    void placeAtTopLeft();
    Vec2 minInnerPosition() const;  // the most negative position on each axis
    Vec2 clampInner(const Vec2& p) const;
    bool scrollsX() const { return direction_ == ScrollDirection::Horizontal || direction_ == ScrollDirection::Both; }
    bool scrollsY() const { return direction_ == ScrollDirection::Vertical || direction_ == ScrollDirection::Both; }

    Node* inner_ = nullptr;
    Size requestedInner_;
    ScrollDirection direction_ = ScrollDirection::Vertical;
    EventCallback eventCallback_;
    bool bounce_ = false;
    bool scrollBar_ = true;
    bool autoScrolling_ = false;
    Vec2 autoFrom_;
    Vec2 autoTo_;
    float autoSeconds_ = 0.f;
    long autoFrames_ = 0;  // counted in whole frames so the glide lands on its frame
    bool dragging_ = false;
    bool scrolled_ = false;
    const Widget* dragOwner_ = nullptr;  // this view, or the widget inside whose touch it follows
    Vec2 touchStart_;   // in this view's own space
    Vec2 innerAtStart_;
    RefPtr<Widget> pressedChild_;
};

}  // namespace engine::ui
