/*
 * Keeps the registered listeners and the touches now down, and delivers touch and key input to
 * them. A touch is offered in priority order when it begins; the listeners that accept it become
 * its claimers, and only they get its moves and its end or cancellation. Handlers may add, remove
 * or cancel in the middle of a delivery, so loops that call them walk copies holding references
 * and check the live state again before each call.
 */
#include "engine/event_dispatcher.h"

#include "engine/node.h"
#include "engine/scene.h"

#include <algorithm>
#include <unordered_map>

namespace engine {

void EventDispatcher::addEventListenerWithSceneGraphPriority(EventListener* listener, Node* node) {
    if (node) add(listener, node, 0);
}

void EventDispatcher::addEventListenerWithFixedPriority(EventListener* listener, int priority) {
    add(listener, nullptr, priority);
}

void EventDispatcher::add(EventListener* listener, Node* node, int priority) {
    // A listener is held once at most, so adding it again changes neither its node nor its
    // priority until it has been removed.
    if (!listener || listener->registered_) return;
    listener->registered_ = true;
    listener->node_ = node;
    listener->fixedPriority_ = priority;
    // Breaks ties in the sort. A listener removed and added again gets a new number and goes
    // behind its equals.
    listener->addedAt_ = ++nextAdded_;
    listeners_.emplace_back(listener);
}

void EventDispatcher::removeEventListener(EventListener* listener) {
    if (!listener || !listener->registered_) return;
    // Deliveries under way may still hold a reference to this listener; the flag makes them pass
    // it over. Its claims are dropped without onTouchCancelled.
    listener->registered_ = false;
    for (auto& t : active_)
        std::erase_if(t.claimers, [&](const auto& c) { return c.get() == listener; });
    // Erasing may release the last reference, so the listener is not touched after this.
    std::erase_if(listeners_, [&](const RefPtr<EventListener>& l) { return l.get() == listener; });
}

void EventDispatcher::removeEventListenersForTarget(Node* node) {
    if (!node) return;
    // Gathered first, because removeEventListener erases from the list being walked.
    std::vector<EventListener*> doomed;
    for (auto& l : listeners_)
        if (l->node_ == node) doomed.push_back(l.get());
    for (EventListener* l : doomed) removeEventListener(l);
}

void EventDispatcher::removeAllEventListeners() {
    // As with a single removal, the flags silence copies held by a running delivery, and no
    // cancellation is sent.
    for (auto& l : listeners_) l->registered_ = false;
    active_.clear();
    listeners_.clear();
}

// A listener without a node needs only to be registered and enabled. One with a node also needs
// that node running, unpaused and, unless scene is null, inside that scene.
bool EventDispatcher::hears(const EventListener& l, Scene* scene) const {
    if (!l.registered_ || !l.enabled_) return false;
    if (!l.node_) return true;
    return l.node_->isRunning() && !l.node_->isPausedInTree() && (!scene || l.node_->getScene() == scene);
}

template <class L>
std::vector<RefPtr<L>> EventDispatcher::inPriorityOrder(Scene* scene) const {
    std::unordered_map<const Node*, std::size_t> depth;  // 0 = front-most
    if (scene) {
        auto order = nodesInDrawOrder(scene);
        // Later nodes are drawn in front, so with three nodes the first gets depth 2 and the last
        // gets 0.
        for (std::size_t i = 0; i < order.size(); ++i) depth[order[i]] = order.size() - 1 - i;
    }
    struct Entry {
        L* listener;
        int band;  // 0: fixed below zero, 1: scene graph, 2: fixed zero and above
        std::size_t rank;
    };
    std::vector<Entry> entries;
    for (auto& l : listeners_) {
        auto* typed = dynamic_cast<L*>(l.get());
        if (!typed || !hears(*typed, scene)) continue;
        if (typed->node_) {
            auto it = depth.find(typed->node_);
            // A node missing from the draw order gets no input. With a null scene the map is
            // empty, so only listeners without a node remain.
            if (it != depth.end()) entries.push_back({typed, 1, it->second});
        } else {
            entries.push_back({typed, typed->fixedPriority_ < 0 ? 0 : 2, 0});
        }
    }
    // Fixed priorities -2 and -1 come first, then scene nodes from front to back, then fixed 0 and
    // 5. The added number is unique, so the order is the same on every run.
    std::sort(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) {
        if (a.band != b.band) return a.band < b.band;
        if (a.band == 1 && a.rank != b.rank) return a.rank < b.rank;
        if (a.band != 1 && a.listener->fixedPriority_ != b.listener->fixedPriority_)
            return a.listener->fixedPriority_ < b.listener->fixedPriority_;
        return a.listener->addedAt_ < b.listener->addedAt_;
    });
    std::vector<RefPtr<L>> out;
    out.reserve(entries.size());
    for (auto& e : entries) out.emplace_back(e.listener);
    return out;
}

// The pointer leads into active_ and is stale once that list changes, so callers search again
// after running a handler.
EventDispatcher::ActiveTouch* EventDispatcher::find(int id) {
    for (auto& t : active_)
        if (t.touch->getId() == id) return &t;
    return nullptr;
}

void EventDispatcher::dispatchTouch(const TouchInput& input, Scene* scene) {
    if (input.phase == TouchPhase::Began) began(input, scene);
    else followUp(input);
}

void EventDispatcher::began(const TouchInput& input, Scene* scene) {
    // A finger id that comes down again without having been lifted ends its old touch first.
    if (find(input.id)) followUp({TouchPhase::Cancelled, input.id, input.location});

    RefPtr<Touch> touch(new Touch(input.id, input.location));
    // The RefPtr has taken its own reference; this gives up the one from new.
    touch->release();
    // Listed before anyone is asked, so that a cancel from inside a handler can find the touch and
    // take it away.
    active_.push_back({touch, {}});

    for (auto& l : inPriorityOrder<EventListenerTouchOneByOne>(scene)) {
        // Checked again because an earlier handler may have removed, disabled or paused this
        // listener since the order was made.
        if (!hears(*l, scene) || !l->onTouchBegan) continue;
        Event event(l->getSceneGraphNode());
        if (!l->onTouchBegan(touch.get(), &event)) continue;
        ActiveTouch* t = find(input.id);
        // A handler may have cancelled every touch meanwhile.
        if (!t || t->touch != touch) return;
        t->claimers.push_back(l);
        // Swallowing counts only after a claim: a listener that declines lets the touch go on to
        // those behind it.
        if (l->isSwallowTouches()) break;
    }
    ActiveTouch* t = find(input.id);
    // A touch nobody claimed is forgotten, so its later moves and end find no entry and are
    // ignored.
    if (t && t->touch == touch && t->claimers.empty())
        std::erase_if(active_, [&](const ActiveTouch& a) { return a.touch == touch; });
}

void EventDispatcher::followUp(const TouchInput& input) {
    ActiveTouch* t = find(input.id);
    if (!t) return;
    RefPtr<Touch> touch = t->touch;
    auto claimers = t->claimers;
    touch->moveTo(input.location);
    const bool last = input.phase != TouchPhase::Moved;
    // Taken off the list before the handlers run, so a cancelTouches call from one of them cannot
    // report the same touch again.
    if (last) std::erase_if(active_, [&](const ActiveTouch& a) { return a.touch == touch; });

    for (auto& l : claimers) {
        if (!last) {
            // A cancel from inside a handler takes the touch away from the remaining claimers.
            ActiveTouch* now = find(input.id);
            if (!now || now->touch != touch) return;
            if (std::find(now->claimers.begin(), now->claimers.end(), l) == now->claimers.end()) continue;
        }
        // Null skips the scene test, since the claim was settled when the touch began.
        if (!hears(*l, nullptr)) continue;
        Event event(l->getSceneGraphNode());
        switch (input.phase) {
            case TouchPhase::Moved:
                if (l->onTouchMoved) l->onTouchMoved(touch.get(), &event);
                break;
            case TouchPhase::Ended:
                if (l->onTouchEnded) l->onTouchEnded(touch.get(), &event);
                break;
            case TouchPhase::Cancelled:
                if (l->onTouchCancelled) l->onTouchCancelled(touch.get(), &event);
                break;
            case TouchPhase::Began:
                break;
        }
    }
}

// Works in two passes: claims are removed first and the listeners told afterwards, so a handler
// that cancels again finds nothing left to repeat. With a scene given, listeners without a node
// keep their claims; null takes all claims.
void EventDispatcher::cancelTouches(Scene* scene) {
    std::vector<std::pair<RefPtr<Touch>, RefPtr<EventListenerTouchOneByOne>>> told;
    for (auto& t : active_) {
        std::erase_if(t.claimers, [&](const RefPtr<EventListenerTouchOneByOne>& l) {
            Node* n = l->getSceneGraphNode();
            bool hit = !scene || (n && n->getScene() == scene);
            if (hit) told.emplace_back(t.touch, l);
            return hit;
        });
    }
    // This also drops a touch still being offered that has no claimer yet, which makes began stop
    // offering it.
    std::erase_if(active_, [](const ActiveTouch& a) { return a.claimers.empty(); });
    for (auto& [touch, l] : told) {
        // Being registered is enough here: a paused or disabled listener is still told that its
        // touch is gone.
        if (!l->isRegistered() || !l->onTouchCancelled) continue;
        Event event(l->getSceneGraphNode());
        l->onTouchCancelled(touch.get(), &event);
    }
}

// Keys are not claimed or swallowed; each listener that hears them gets both presses and releases,
// in priority order.
void EventDispatcher::dispatchKey(KeyCode key, bool pressed, Scene* scene) {
    for (auto& l : inPriorityOrder<EventListenerKeyboard>(scene)) {
        if (!hears(*l, scene)) continue;
        Event event(l->getSceneGraphNode());
        auto& handler = pressed ? l->onKeyPressed : l->onKeyReleased;
        if (handler) handler(key, &event);
    }
}

}  // namespace engine
