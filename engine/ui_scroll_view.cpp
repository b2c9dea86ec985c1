// The scroll view: the inner container follows a drag once the finger has travelled more than
// 10 units along the scroll axis, springs back when released beyond an end (bounce on), and
// glides to an end over a time on the frame clock. A drag that starts scrolling cancels the
// widget inside that took the touch; the widget keeps handing the touch's phases on to us.
#include "engine/ui_scroll_view.h"

#include "engine/director.h"

#include <algorithm>
#include <cmath>

namespace engine::ui {

namespace {

constexpr float kScrollThreshold = 10.f;
constexpr float kSpringBackSeconds = 0.2f;
// Past an end, a bouncing container moves half as far as the finger.
constexpr float kOvershootResistance = 0.5f;
const std::string kAutoScrollKey = "ScrollView.autoScroll";

// Works on each side separately: 300 x 200 with a floor of 200 x 400 gives 300 x 400.
Size atLeast(const Size& s, const Size& floor) {
    return {std::max(s.width, floor.width), std::max(s.height, floor.height)};
}

}  // namespace

ScrollView* ScrollView::create() { return createAutoreleased<ScrollView>(); }

bool ScrollView::init() {
    if (!Widget::init()) return false;
    inner_ = Node::create();
    if (!inner_) return false;
    // Calls Node's version directly, because this class's addChild forwards to inner_ and would
    // add the container to itself.
    Node::addChild(inner_, 0);
    return true;
}

void ScrollView::setContentSize(const Size& viewSize) {
    Widget::setContentSize(viewSize);
    if (!inner_) return;
    // Starts from the requested size, not the current one, so an enlargement is undone when the
    // view shrinks: a request of 600 is 800 high in a view of 800, and 600 again in a view of 400.
    inner_->setContentSize(atLeast(requestedInner_, viewSize));
    placeAtTopLeft();
}

void ScrollView::setInnerContainerSize(const Size& size) {
    requestedInner_ = size;
    if (!inner_) return;
    inner_->setContentSize(atLeast(size, getContentSize()));
    placeAtTopLeft();
}

const Size& ScrollView::getInnerContainerSize() const { return inner_->getContentSize(); }

// A resized container shows its top-left corner, as a list opens at its first rows.
void ScrollView::placeAtTopLeft() {
    // Lines up the top edges in y-up space: a view 400 high with a container 1000 high puts it at
    // y = -600.
    inner_->setPosition({0.f, getContentSize().height - inner_->getContentSize().height});
}

void ScrollView::setInnerContainerPosition(const Vec2& p) { moveInner(p, false); }

const Vec2& ScrollView::getInnerContainerPosition() const { return inner_->getPosition(); }

void ScrollView::addChild(Node* child) { inner_->addChild(child); }

void ScrollView::addChild(Node* child, int localZOrder) { inner_->addChild(child, localZOrder); }

void ScrollView::addChild(Node* child, int localZOrder, int tag) { inner_->addChild(child, localZOrder, tag); }

// Positions run from this value up to 0. Capping at 0 keeps the range valid for clampInner when
// the container is no larger than the view.
Vec2 ScrollView::minInnerPosition() const {
    const Size& view = getContentSize();
    const Size& inner = inner_->getContentSize();
    return {std::min(0.f, view.width - inner.width), std::min(0.f, view.height - inner.height)};
}

// An axis that does not scroll passes through unclamped.
Vec2 ScrollView::clampInner(const Vec2& p) const {
    const Vec2 lo = minInnerPosition();
    Vec2 out = p;
    if (scrollsX()) out.x = std::clamp(p.x, lo.x, 0.f);
    if (scrollsY()) out.y = std::clamp(p.y, lo.y, 0.f);
    return out;
}

Rect ScrollView::viewRectInWorld() const {
    const Size& view = getContentSize();
    return getNodeToWorldTransform().applyToRect(Rect(0.f, 0.f, view.width, view.height));
}

float ScrollView::getScrolledPercentVertical() const {
    const float lo = minInnerPosition().y;
    // Nothing to scroll, and the division below would be by zero. Otherwise, with lo at -600, y =
    // -600 gives 0, -300 gives 50 and 0 gives 100.
    if (lo == 0.f) return 0.f;
    return static_cast<float>((static_cast<double>(inner_->getPositionY()) - lo) * 100.0 / -lo);
}

float ScrollView::getScrolledPercentHorizontal() const {
    const float lo = minInnerPosition().x;
    if (lo == 0.f) return 0.f;
    // Runs the other way from the vertical one: x = 0 is 0 percent, and x = lo is 100.
    return static_cast<float>(static_cast<double>(inner_->getPositionX()) * 100.0 / lo);
}

void ScrollView::emit(ScrollEventType type) {
    if (!eventCallback_) return;
    // Calls a copy, so a listener may replace itself through addEventListener without destroying
    // the function that is running.
    EventCallback callback = eventCallback_;
    callback(this, type);
}

void ScrollView::moveInner(const Vec2& p, bool scrolling) {
    const Vec2 old = inner_->getPosition();
    if (old == p) return;
    // Listeners may drop the last other reference to this view; this one keeps it alive until the
    // end of the method.
    RefPtr<ScrollView> keep(this);
    inner_->setPosition(p);
    if (scrolling) emit(ScrollEventType::Scrolling);
    emit(ScrollEventType::ContainerMoved);
    if (!scrolling) return;
    // An end is reported only by the move that reaches it: with lo.y at -600, going from -590 to
    // -610 emits ScrollToTop, and going on to -620 does not. The limit is read after the first
    // events, so a resize made by a listener counts.
    const Vec2 lo = minInnerPosition();
    if (scrollsY() && old.y > lo.y && p.y <= lo.y) emit(ScrollEventType::ScrollToTop);
    if (scrollsY() && old.y < 0.f && p.y >= 0.f) emit(ScrollEventType::ScrollToBottom);
    if (scrollsX() && old.x < 0.f && p.x >= 0.f) emit(ScrollEventType::ScrollToLeft);
    if (scrollsX() && old.x > lo.x && p.x <= lo.x) emit(ScrollEventType::ScrollToRight);
}

void ScrollView::scrollToTop(float seconds, bool) {
    startAutoScroll({inner_->getPositionX(), minInnerPosition().y}, seconds);
}

void ScrollView::scrollToBottom(float seconds, bool) { startAutoScroll({inner_->getPositionX(), 0.f}, seconds); }

void ScrollView::scrollToLeft(float seconds, bool) { startAutoScroll({0.f, inner_->getPositionY()}, seconds); }

void ScrollView::scrollToRight(float seconds, bool) {
    startAutoScroll({minInnerPosition().x, inner_->getPositionY()}, seconds);
}

void ScrollView::jumpToTop() {
    // Stopped first, so that no later glide step overwrites the jump; AutoscrollEnded therefore
    // comes before ContainerMoved.
    stopAutoScroll();
    moveInner({inner_->getPositionX(), minInnerPosition().y}, false);
}

void ScrollView::jumpToBottom() {
    stopAutoScroll();
    moveInner({inner_->getPositionX(), 0.f}, false);
}

void ScrollView::jumpToLeft() {
    stopAutoScroll();
    moveInner({0.f, inner_->getPositionY()}, false);
}

void ScrollView::jumpToRight() {
    stopAutoScroll();
    moveInner({minInnerPosition().x, inner_->getPositionY()}, false);
}

// The glide steps from the next update on (from the one after, when asked while actions step)
// and lands exactly on its target on the frame its time is up.
void ScrollView::startAutoScroll(const Vec2& target, float seconds) {
    // Starting during a glide begins again from where the container stands, with no
    // AutoscrollEnded for the glide it replaces.
    autoFrom_ = inner_->getPosition();
    autoTo_ = target;
    autoSeconds_ = std::max(seconds, 0.f);
    autoFrames_ = 0;
    autoScrolling_ = true;
    schedule([this](float dt) { autoScrollStep(dt); }, kAutoScrollKey);
}

void ScrollView::autoScrollStep(float dt) {
    RefPtr<ScrollView> keep(this);
    // Rounds to whole frames and counts at least one: a dt of 2.1 frames adds 2, and one of 0.3
    // adds 1.
    autoFrames_ += std::max(1L, std::lround(dt / Director::kFrameSeconds));
    const double elapsed = static_cast<double>(autoFrames_) * Director::kFrameSeconds;
    // A duration of 0 is done on the first step, so the division below never sees it. The small
    // margin absorbs rounding in the last frame.
    const bool done = elapsed >= autoSeconds_ - 1e-6;
    const Vec2 p = done ? autoTo_ : autoFrom_ + (autoTo_ - autoFrom_) * static_cast<float>(elapsed / autoSeconds_);
    moveInner(p, true);
    // A listener called by moveInner may have stopped the glide already; the flag check keeps it
    // from being ended and reported twice.
    if (done && autoScrolling_) endAutoScroll();
}

void ScrollView::endAutoScroll() {
    // The flag and the schedule are cleared before the event, so a listener may start a new glide
    // from AutoscrollEnded without having it undone here.
    autoScrolling_ = false;
    unschedule(kAutoScrollKey);
    emit(ScrollEventType::AutoscrollEnded);
}

void ScrollView::stopAutoScroll() {
    if (autoScrolling_) endAutoScroll();
}

// Only records the touch; nothing moves until dragTo sees enough travel. One drag runs at a time,
// and a view without a direction takes none.
bool ScrollView::beginDrag(const Vec2& worldPoint, Widget* owner) {
    if (dragging_ || direction_ == ScrollDirection::None) return false;
    dragging_ = true;
    scrolled_ = false;
    dragOwner_ = owner;
    if (owner != this) pressedChild_ = owner;
    // Measured in the view's own space, which stays put while the container moves under the
    // finger.
    touchStart_ = convertToNodeSpace(worldPoint);
    return true;
}

void ScrollView::dragTo(const Vec2& worldPoint) {
    if (!dragging_) return;
    const Vec2 d = convertToNodeSpace(worldPoint) - touchStart_;
    if (!scrolled_) {
        const float travel = direction_ == ScrollDirection::Vertical     ? std::fabs(d.y)
                             : direction_ == ScrollDirection::Horizontal ? std::fabs(d.x)
                                                                         : d.length();
        // Travel of exactly 10 is not enough. The start point is kept, so the first move covers
        // the whole distance: at 12 units the container moves 12, not 2.
        if (!(travel > kScrollThreshold)) return;
        RefPtr<ScrollView> keep(this);
        scrolled_ = true;
        // The finger takes over from a glide.
        stopAutoScroll();
        // Read after the glide has stopped, since its end event can let a listener move the
        // container.
        innerAtStart_ = inner_->getPosition();
        // Moving the reference out empties pressedChild_ before the call, so the widget is
        // cancelled once per drag.
        if (RefPtr<Widget> child = std::move(pressedChild_)) child->cancelTouch();
        emit(ScrollEventType::ScrollingBegan);
        // The cancel or the listener may have ended the drag, leaving nothing to follow.
        if (!dragging_) return;
    }
    // Computed from the start of the drag, not added up move by move, so rounding does not build
    // up.
    Vec2 target = innerAtStart_ + Vec2(scrollsX() ? d.x : 0.f, scrollsY() ? d.y : 0.f);
    const Vec2 inside = clampInner(target);
    // Only the part beyond the end is halved: with the end at 0, a target of 40 becomes 20.
    if (bounce_) target = inside + (target - inside) * kOvershootResistance;
    else target = inside;
    moveInner(target, true);
}

void ScrollView::endDrag() {
    if (!dragging_) return;
    RefPtr<ScrollView> keep(this);
    const bool scrolled = scrolled_;
    // State is cleared before any event, so a listener finds the view free for a new drag;
    // scrolled_ is copied first because this resets it.
    forgetDrag();
    // A touch that never passed the threshold ends without events.
    if (!scrolled) return;
    emit(ScrollEventType::ScrollingEnded);
    // No inertia: only a container left beyond an end moves on, back to that end.
    const Vec2 p = inner_->getPosition();
    const Vec2 back = clampInner(p);
    if (back == p) return;
    // Below the lowest y means past the top: -620 goes back to -600 and reports BounceTop. When
    // both axes scroll, two bounce events can come from one release.
    if (back.y > p.y) emit(ScrollEventType::BounceTop);
    if (back.y < p.y) emit(ScrollEventType::BounceBottom);
    if (back.x < p.x) emit(ScrollEventType::BounceLeft);
    if (back.x > p.x) emit(ScrollEventType::BounceRight);
    startAutoScroll(back, kSpringBackSeconds);
}

void ScrollView::forgetDrag() {
    dragging_ = false;
    scrolled_ = false;
    dragOwner_ = nullptr;
    pressedChild_.reset();
}

void ScrollView::interceptTouch(TouchEventType phase, const Vec2& worldPoint, Widget* sender) {
    if (phase == TouchEventType::Began) {
        beginDrag(worldPoint, sender);
        return;
    }
    // Ignores phases from any widget other than the one whose touch began the drag.
    if (!dragging_ || sender != dragOwner_) return;
    switch (phase) {
        case TouchEventType::Moved: dragTo(worldPoint); break;
        case TouchEventType::Ended:
            // Applies the release point first, so a finger that passes the threshold only on
            // release still scrolls.
            dragTo(worldPoint);
            endDrag();
            break;
        case TouchEventType::Cancelled: endDrag(); break;
        case TouchEventType::Began: break;
    }
}

bool ScrollView::onTouchBegan(const Vec2& worldPoint) {
    // A finger that comes down while another drags is taken but moves nothing.
    if (!dragging_) beginDrag(worldPoint, this);
    return Widget::onTouchBegan(worldPoint);
}

void ScrollView::onTouchMoved(const Vec2& worldPoint) {
    // While a widget inside owns the drag, the view's own touch must not move the container.
    if (dragOwner_ == this) dragTo(worldPoint);
    Widget::onTouchMoved(worldPoint);
}

void ScrollView::onTouchEnded(const Vec2& worldPoint) {
    if (dragOwner_ == this) {
        dragTo(worldPoint);
        endDrag();
    }
    Widget::onTouchEnded(worldPoint);
}

void ScrollView::onTouchCancelled() {
    if (dragOwner_ == this) endDrag();
    Widget::onTouchCancelled();
}

void ScrollView::abandonTouch() {
    // Forgets only a drag the view itself owns, with no ScrollingEnded and no spring back.
    if (dragOwner_ == this) forgetDrag();
}

void ScrollView::onExit() {
    // Leaving drops the drag whoever owns it, and releases the held widget.
    forgetDrag();
    Widget::onExit();
}

void ScrollView::cleanup() {
    // Cleared directly instead of through endAutoScroll, so no listener is called during cleanup.
    autoScrolling_ = false;
    forgetDrag();
    Widget::cleanup();
}

}  // namespace engine::ui
