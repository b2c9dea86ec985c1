// The scene-graph node: child order, transforms, conversions and the enter/exit lifecycle.
// The action and timer forwarders live in node_timing.cpp.
#include "engine/node.h"

#include "engine/director.h"
#include "engine/event_dispatcher.h"
#include "engine/log.h"
#include "engine/scene.h"
#include "engine/touch.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <numbers>

namespace engine {

namespace {

std::uint64_t g_nextArrival = 0;

bool drawsBefore(const Node* a, const Node* b) {
    if (a->getLocalZOrder() != b->getLocalZOrder()) return a->getLocalZOrder() < b->getLocalZOrder();
    return a->getOrderOfArrival() < b->getOrderOfArrival();
}

// Callbacks run while the children are walked may add or remove any of them.
std::vector<RefPtr<Node>> snapshot(const std::vector<Node*>& children) {
    // Each entry holds a reference, so a child removed by a callback outlives the walk; the loops
    // then compare parent_ to skip it.
    return {children.begin(), children.end()};
}

// Relies on the children being sorted by local z: the first loop stops at the first z of 0 or
// more. With children at -1, 0 and 2 the order is -1, n, 0, 2, each child bringing its own
// subtree.
void appendInDrawOrder(Node* n, std::vector<Node*>& out, bool visibleOnly) {
    if (visibleOnly && !n->isVisible()) return;
    const auto& kids = n->getChildren();
    std::size_t i = 0;
    for (; i < kids.size() && kids[i]->getLocalZOrder() < 0; ++i) appendInDrawOrder(kids[i], out, visibleOnly);
    out.push_back(n);
    for (; i < kids.size(); ++i) appendInDrawOrder(kids[i], out, visibleOnly);
}

}  // namespace

namespace {
std::atomic<std::size_t> g_liveNodes{0};
}  // namespace

Node::Node() { ++g_liveNodes; }

std::size_t Node::liveCount() { return g_liveNodes.load(); }

Node* Node::create() { return createAutoreleased<Node>(); }

bool Node::init() { return true; }

Node::~Node() {
    --g_liveNodes;
    // Nothing may keep pointing at a node that is gone.
    dropHooks();
    // A child held elsewhere outlives this node, so its back pointer and cached scene are cleared
    // before the reference taken in addChild is given back.
    for (Node* c : children_) {
        c->parent_ = nullptr;
        if (c->enteredScene_) c->forgetScene(c->enteredScene_);
        c->release();
    }
}

void Node::dropHooks() {
    stopAllActions();
    unscheduleAllCallbacks();
    Director::getInstance()->getEventDispatcher()->removeEventListenersForTarget(this);
}

void Node::addChild(Node* child) { addChild(child, child ? child->localZ_ : 0); }

void Node::addChild(Node* child, int localZOrder) {
    if (!child || child == this) return;
    if (child->parent_) {
        log("node", "%s already has a parent; not added again", child->typeName());
        return;
    }
    child->retain();
    child->parent_ = this;
    child->addedAt_ = ++g_nextArrival;
    insertChild(child, localZOrder);
    // Entering comes last, so code run by onEnter finds the child already linked and in its sorted
    // place.
    if (running_ && !child->running_) child->onEnter();
}

void Node::addChild(Node* child, int localZOrder, int tag) {
    if (child) child->tag_ = tag;
    addChild(child, localZOrder);
}

void Node::insertChild(Node* child, int z) {
    child->localZ_ = z;
    child->arrival_ = ++g_nextArrival;
    // The fresh arrival number is the highest yet, so the child lands behind siblings of equal z:
    // adding z 0 to a list of 0, 0, 5 puts it at index 2.
    auto at = std::upper_bound(children_.begin(), children_.end(), child, drawsBefore);
    children_.insert(at, child);
}

void Node::removeChild(Node* child, bool cleanup) {
    if (child && child->parent_ == this) detachChild(child, cleanup);
}

void Node::detachChild(Node* child, bool cleanup) {
    // The parent's reference may be the last one; this keeps the child alive through the callbacks
    // and the release below.
    RefPtr<Node> keep(child);
    if (child->running_) child->onExit();
    if (cleanup) child->cleanup();
    // onExit or cleanup may already have taken it out.
    auto it = std::find(children_.begin(), children_.end(), child);
    if (it == children_.end()) return;
    children_.erase(it);
    child->parent_ = nullptr;
    child->release();
}

void Node::removeChildByTag(int tag, bool cleanup) {
    if (Node* c = getChildByTag(tag)) removeChild(c, cleanup);
}

void Node::removeFromParent() { removeFromParentAndCleanup(true); }

void Node::removeFromParentAndCleanup(bool cleanup) {
    if (parent_) parent_->removeChild(this, cleanup);
}

void Node::removeAllChildren() { removeAllChildrenWithCleanup(true); }

void Node::removeAllChildrenWithCleanup(bool cleanup) {
    for (auto& c : snapshot(children_))
        if (c->parent_ == this) detachChild(c.get(), cleanup);
}

// Erasing before the new z is stored keeps the list sorted for the binary search in insertChild.
// The parent's reference carries over, and an unchanged z returns early, leaving the arrival
// number as it was.
void Node::reorderChild(Node* child, int localZOrder) {
    if (!child || child->parent_ != this || child->localZ_ == localZOrder) return;
    children_.erase(std::find(children_.begin(), children_.end(), child));
    insertChild(child, localZOrder);
}

// A parented node must be moved within its parent's sorted list; a loose one just keeps z for the
// addChild overload that takes none.
void Node::setLocalZOrder(int z) {
    if (parent_) parent_->reorderChild(this, z);
    else localZ_ = z;
}

// The list is in draw order, so the first match met need not be the first added; addedAt_ decides.
Node* Node::getChildByTag(int tag) const {
    Node* first = nullptr;
    for (Node* c : children_)
        if (c->tag_ == tag && (!first || c->addedAt_ < first->addedAt_)) first = c;
    return first;
}

Node* Node::getChildByName(const std::string& name) const {
    Node* first = nullptr;
    for (Node* c : children_)
        if (c->name_ == name && (!first || c->addedAt_ < first->addedAt_)) first = c;
    return first;
}

Scene* Node::getScene() const {
    const Node* n = this;
    while (n->parent_) n = n->parent_;
    return const_cast<Scene*>(n->asScene());
}

Transform Node::getNodeToParentTransform() const {
    // Degrees are clockwise, so the matrix turns by the negated angle.
    const double rad = -static_cast<double>(rotation_.z) * std::numbers::pi / 180.0;
    // Most nodes never turn: the cosine of a zero angle is 1 and its sine the zero itself, sign
    // included, so the library calls (most of a frame's transform cost) can be skipped.
    const float cs = rad == 0 ? 1.f : static_cast<float>(std::cos(rad));
    const float sn = rad == 0 ? static_cast<float>(rad) : static_cast<float>(std::sin(rad));
    const Vec2 ap = getAnchorPointInPoints();
    // A layer keeps its lower-left corner at the position but still turns and scales about its anchor.
    const Vec2 pivot = ignoreAnchorForPosition_ ? position_ + ap : position_;
    Transform t;
    t.a = cs * scaleX_;
    t.b = sn * scaleX_;
    t.c = -sn * scaleY_;
    t.d = cs * scaleY_;
    // Solves for the shift that sends the anchor point to the pivot. Unrotated at scale 2, with
    // ap.x 50 and position 100, tx is 100 - 2 * 50 = 0; when the anchor is ignored the pivot is
    // 150 and tx is 50.
    t.tx = pivot.x - (t.a * ap.x + t.c * ap.y);
    t.ty = pivot.y - (t.b * ap.x + t.d * ap.y);
    return t;
}

Transform Node::getNodeToWorldTransform() const {
    Transform t = getNodeToParentTransform();
    // Each ancestor multiplies on the left, so a point goes through the node's own transform first
    // and the root's last.
    for (const Node* p = parent_; p; p = p->parent_) t = p->getNodeToParentTransform() * t;
    return t;
}

Vec2 Node::convertToNodeSpace(const Vec2& world) const { return getWorldToNodeTransform().apply(world); }

Vec2 Node::convertToWorldSpace(const Vec2& local) const { return getNodeToWorldTransform().apply(local); }

Vec2 Node::convertToNodeSpaceAR(const Vec2& world) const {
    return convertToNodeSpace(world) - getAnchorPointInPoints();
}

Vec2 Node::convertToWorldSpaceAR(const Vec2& local) const {
    return convertToWorldSpace(local + getAnchorPointInPoints());
}

Vec2 Node::convertTouchToNodeSpace(const Touch* touch) const {
    return touch ? convertToNodeSpace(touch->getLocation()) : Vec2{};
}

Rect Node::getBoundingBox() const {
    return getNodeToParentTransform().applyToRect(Rect(0.f, 0.f, size_.width, size_.height));
}

void Node::onEnter() {
    // Set before the walk, so a child that a callback adds meanwhile enters through addChild; it
    // is not in the snapshot and would otherwise be missed.
    running_ = true;
    enteredScene_ = getScene();
    for (auto& c : snapshot(children_))
        if (c->parent_ == this && !c->running_) c->onEnter();
}

void Node::forgetScene(const Scene* gone) {
    if (enteredScene_ != gone) return;
    enteredScene_ = nullptr;
    for (Node* c : children_) c->forgetScene(gone);
}

void Node::onExit() {
    running_ = false;
    enteredScene_ = nullptr;
    for (auto& c : snapshot(children_))
        if (c->parent_ == this && c->running_) c->onExit();
}

void Node::cleanup() {
    dropHooks();
    for (auto& c : snapshot(children_))
        if (c->parent_ == this) c->cleanup();
}

bool Node::isPausedInTree() const {
    // The cached scene is filled only while running, so a node that is not running walks up to its
    // root instead; with no scene found the answer is false.
    const Scene* s = running_ ? enteredScene_ : getScene();
    return s && s->isPaused();
}

std::vector<Node*> nodesInDrawOrder(Node* root, bool visibleOnly) {
    std::vector<Node*> out;
    if (!root) return out;
    appendInDrawOrder(root, out, visibleOnly);
    // Stable, so nodes of equal global z keep the tree order: values 0, 1, 0 for A, B, C give A,
    // C, B. A node's global z moves only itself, not its children.
    std::stable_sort(out.begin(), out.end(),
                     [](const Node* a, const Node* b) { return a->getGlobalZOrder() < b->getGlobalZOrder(); });
    return out;
}

}  // namespace engine
