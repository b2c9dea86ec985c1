// A scroll view: a clipped window onto an inner container that a drag moves, without inertia.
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
    void setScrollBarEnabled(bool enabled) { scrollBar_ = enabled; }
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

protected:
    bool onTouchBegan(const Vec2& worldPoint) override;
    void onTouchMoved(const Vec2& worldPoint) override;
    void onTouchEnded(const Vec2& worldPoint) override;
    void onTouchCancelled() override;

private:
    void emit(ScrollEventType type);
    void autoScrollStep(float dt);

    Node* inner_ = nullptr;
    ScrollDirection direction_ = ScrollDirection::Vertical;
    EventCallback eventCallback_;
    bool bounce_ = false;
    bool scrollBar_ = true;
    bool autoScrolling_ = false;
    Vec2 autoFrom_;
    Vec2 autoTo_;
    float autoSeconds_ = 0.f;
    double autoElapsed_ = 0.0;
    bool dragging_ = false;
    bool scrolled_ = false;
    Vec2 touchStart_;
    Vec2 lastTouch_;
};

}  // namespace engine::ui
