// Widgets claim the touches that come down on them through one scene-graph listener each.
// A widget inside a scroll view hands every phase of its touch on to that view, which is
// how a list learns of a drag that began on one of its buttons (they swallow the touch).
#include "engine/ui_widget.h"

#include "engine/director.h"
#include "engine/event_dispatcher.h"
#include "engine/touch.h"
#include "engine/ui_scroll_view.h"

#include <cmath>

namespace engine::ui {

namespace {

bool finite(const Vec2& p) { return std::isfinite(p.x) && std::isfinite(p.y); }

bool usable(const Transform& t) {
    return t.invertible() && std::isfinite(t.a) && std::isfinite(t.b) && std::isfinite(t.c) &&
           std::isfinite(t.d) && std::isfinite(t.tx) && std::isfinite(t.ty);
}

bool shownInTree(const Node* node) {
    for (const Node* n = node; n; n = n->getParent())
        if (!n->isVisible()) return false;
    return true;
}

ScrollView* enclosingScrollView(const Node* node) {
    for (Node* n = node->getParent(); n; n = n->getParent())
        if (auto* view = dynamic_cast<ScrollView*>(n)) return view;
    return nullptr;
}

}  // namespace

Widget::Widget() = default;

Widget::~Widget() = default;

void Widget::setSwallowTouches(bool swallow) {
    swallow_ = swallow;
    if (listener_) listener_->setSwallowTouches(swallow);
}

bool Widget::hitTest(const Vec2& worldPoint) const {
    if (!finite(worldPoint)) return false;
    // A singular transform (a zero scale here or above) has no box a finger could land on.
    const Transform world = getNodeToWorldTransform();
    if (!usable(world)) return false;
    const Size& size = getContentSize();
    if (!world.applyToRect(Rect(0.f, 0.f, size.width, size.height)).containsPoint(worldPoint)) return false;
    for (const Node* n = getParent(); n; n = n->getParent()) {
        auto* view = dynamic_cast<const ScrollView*>(n);
        if (view && !view->viewRectInWorld().containsPoint(worldPoint)) return false;
    }
    return true;
}

bool Widget::takesTouchAt(const Vec2& worldPoint) const {
    return touchEnabled_ && shownInTree(this) && hitTest(worldPoint);
}

void Widget::onEnter() {
    Node::onEnter();
    registerListener();
}

void Widget::onExit() {
    if (listener_) Director::getInstance()->getEventDispatcher()->removeEventListener(listener_.get());
    listener_.reset();
    if (touchId_ >= 0) {
        touchId_ = -1;
        following_ = false;
        // The list under a widget that goes away mid-drag must not wait for its release.
        if (RefPtr<ScrollView> view = std::move(scrollParent_)) view->interceptTouch(TouchEventType::Cancelled, {}, this);
        abandonTouch();
    }
    Node::onExit();
}

void Widget::registerListener() {
    // Cleaning up a node drops its listeners behind its back.
    if (listener_ && listener_->isRegistered()) return;
    listener_ = EventListenerTouchOneByOne::create();
    listener_->setSwallowTouches(swallow_);
    listener_->onTouchBegan = [this](Touch* t, Event*) { return began(t); };
    listener_->onTouchMoved = [this](Touch* t, Event*) { moved(t); };
    listener_->onTouchEnded = [this](Touch* t, Event*) { finished(t, false); };
    listener_->onTouchCancelled = [this](Touch* t, Event*) { finished(t, true); };
    Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener_.get(), this);
}

bool Widget::began(Touch* touch) {
    const Vec2 p = touch->getLocation();
    if (!takesTouchAt(p)) return false;
    // A second finger on a widget already held is taken from the nodes behind, and ignored.
    if (touchId_ >= 0) return true;
    RefPtr<Widget> keep(this);
    if (!onTouchBegan(p)) return false;
    // A began handler that took this widget out of the scene leaves nothing to follow.
    if (!isRunning()) return true;
    touchId_ = touch->getId();
    following_ = true;
    scrollParent_ = enclosingScrollView(this);
    if (scrollParent_) scrollParent_->interceptTouch(TouchEventType::Began, p, this);
    return true;
}

void Widget::moved(Touch* touch) {
    if (touch->getId() != touchId_) return;
    RefPtr<Widget> keep(this);
    const Vec2 p = touch->getLocation();
    if (RefPtr<ScrollView> view = scrollParent_) view->interceptTouch(TouchEventType::Moved, p, this);
    if (following_ && touch->getId() == touchId_) onTouchMoved(p);
}

void Widget::finished(Touch* touch, bool cancelled) {
    if (touch->getId() != touchId_) return;
    RefPtr<Widget> keep(this);
    const Vec2 p = touch->getLocation();
    RefPtr<ScrollView> view = scrollParent_;
    scrollParent_.reset();
    if (view) view->interceptTouch(cancelled ? TouchEventType::Cancelled : TouchEventType::Ended, p, this);
    const bool mine = following_;
    following_ = false;
    touchId_ = -1;
    if (!mine) return;
    if (cancelled) onTouchCancelled();
    else onTouchEnded(p);
}

void Widget::cancelTouch() {
    if (!following_) return;
    following_ = false;
    onTouchCancelled();
}

bool Widget::onTouchBegan(const Vec2&) {
    notify(TouchEventType::Began);
    return true;
}

void Widget::onTouchMoved(const Vec2&) { notify(TouchEventType::Moved); }

void Widget::onTouchEnded(const Vec2&) { notify(TouchEventType::Ended); }

void Widget::onTouchCancelled() { notify(TouchEventType::Cancelled); }

void Widget::notify(TouchEventType type) {
    if (!callback_) return;
    // The callback may replace itself or remove this widget.
    RefPtr<Widget> keep(this);
    TouchCallback callback = callback_;
    callback(this, type);
}

}  // namespace engine::ui
