// The scene-graph node: tree, transform, visual state, and the hooks into actions and timers.
#pragma once

#include "engine/geometry.h"
#include "engine/ref.h"

#include <cstdint>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

namespace engine {

class Action;
class Scene;
class Touch;

struct Vec3 {
    float x = 0.f, y = 0.f, z = 0.f;
    constexpr bool operator==(const Vec3&) const = default;
};

// Repeat count meaning "for ever" (-1 read as unsigned).
inline constexpr unsigned kRepeatForever = 0xffffffffu;

class Node : public Ref {
public:
    static Node* create();
    virtual bool init();
    ~Node() override;
    // Nodes alive now, of every kind. Unlike Ref::liveCount it leaves out cached textures,
    // which outlive the screens that loaded them.
    static std::size_t liveCount();

    // Tree. Children are kept ordered by local z, then by order of arrival;
    // a child whose z changes goes after its new equal-z siblings.
    virtual void addChild(Node* child);
    virtual void addChild(Node* child, int localZOrder);
    virtual void addChild(Node* child, int localZOrder, int tag);
    void removeChild(Node* child, bool cleanup = true);
    void removeChildByTag(int tag, bool cleanup = true);
    void removeFromParent();
    void removeFromParentAndCleanup(bool cleanup);
    void removeAllChildren();
    void removeAllChildrenWithCleanup(bool cleanup);
    void reorderChild(Node* child, int localZOrder);
    const std::vector<Node*>& getChildren() const { return children_; }
    std::size_t getChildrenCount() const { return children_.size(); }
    Node* getParent() const { return parent_; }
    Node* getChildByTag(int tag) const;  // first match in adding order
    Node* getChildByName(const std::string& name) const;
    Scene* getScene() const;             // the root scene this node hangs under, or null

    void setLocalZOrder(int z);
    int getLocalZOrder() const { return localZ_; }
    void setGlobalZOrder(float z) { globalZ_ = z; }
    float getGlobalZOrder() const { return globalZ_; }
    std::uint64_t getOrderOfArrival() const { return arrival_; }

    void setTag(int tag) { tag_ = tag; }
    int getTag() const { return tag_; }
    void setName(const std::string& name) { name_ = name; }
    const std::string& getName() const { return name_; }

    // Transform. Scales are 32-bit floats on purpose: the screens count steps in float.
    // Not virtual: every move step of every frame sets it, and no node type needs to see it.
    void setPosition(const Vec2& p) { position_ = p; }
    void setPosition(float x, float y) { setPosition(Vec2{x, y}); }
    const Vec2& getPosition() const { return position_; }
    void setPositionX(float x) { setPosition(Vec2{x, position_.y}); }
    void setPositionY(float y) { setPosition(Vec2{position_.x, y}); }
    float getPositionX() const { return position_.x; }
    float getPositionY() const { return position_.y; }

    virtual void setAnchorPoint(const Vec2& a) { anchor_ = a; }
    const Vec2& getAnchorPoint() const { return anchor_; }
    Vec2 getAnchorPointInPoints() const { return {anchor_.x * size_.width, anchor_.y * size_.height}; }
    // Layers place their lower-left corner at the position whatever the anchor.
    void setIgnoreAnchorPointForPosition(bool ignore) { ignoreAnchorForPosition_ = ignore; }
    bool isIgnoreAnchorPointForPosition() const { return ignoreAnchorForPosition_; }

    virtual void setContentSize(const Size& s) { size_ = s; }
    const Size& getContentSize() const { return size_; }

    void setScale(float s) { scaleX_ = s; scaleY_ = s; }
    void setScale(float sx, float sy) { scaleX_ = sx; scaleY_ = sy; }
    void setScaleX(float s) { scaleX_ = s; }
    void setScaleY(float s) { scaleY_ = s; }
    float getScale() const { return scaleX_; }
    float getScaleX() const { return scaleX_; }
    float getScaleY() const { return scaleY_; }

    // Degrees, clockwise. The x and y parts of the 3D rotation are drawn as flips
    // (a scale by their cosine) and leave the bounding box alone.
    void setRotation(float degrees) { rotation_.z = degrees; }
    float getRotation() const { return rotation_.z; }
    void setRotation3D(const Vec3& r) { rotation_ = r; }
    const Vec3& getRotation3D() const { return rotation_; }

    virtual void setVisible(bool v) { visible_ = v; }
    bool isVisible() const { return visible_; }

    // Opacity is 8 bits; int arithmetic written back wraps modulo 256. Not cascaded.
    virtual void setOpacity(std::uint8_t o) { opacity_ = o; }
    std::uint8_t getOpacity() const { return opacity_; }
    virtual void setColor(const Color3B& c) { color_ = c; }
    const Color3B& getColor() const { return color_; }

    Transform getNodeToParentTransform() const;
    Transform getParentToNodeTransform() const { return getNodeToParentTransform().inverse(); }
    Transform getNodeToWorldTransform() const;
    Transform getWorldToNodeTransform() const { return getNodeToWorldTransform().inverse(); }
    Vec2 convertToNodeSpace(const Vec2& world) const;
    Vec2 convertToWorldSpace(const Vec2& local) const;
    Vec2 convertToNodeSpaceAR(const Vec2& world) const;  // relative to the anchor point
    Vec2 convertToWorldSpaceAR(const Vec2& local) const;
    Vec2 convertTouchToNodeSpace(const Touch* touch) const;

    // In the parent's space, from scale, anchor and rotation; independent of visibility and opacity.
    virtual Rect getBoundingBox() const;

    // Actions (implemented over the director's action manager).
    Action* runAction(Action* action);
    void stopAllActions();
    void stopAction(Action* action);
    void stopActionByTag(int tag);
    void stopAllActionsByTag(int tag);
    Action* getActionByTag(int tag) const;
    // Counts an action from the call that starts it until the step in which it ends.
    std::size_t getNumberOfRunningActions() const;
    // Whether a position action (move, jump, place-by-time) is running on this node.
    bool isMoving() const;

    // Timers (implemented over the director's scheduler). The callback gets the elapsed
    // time, which the screens ignore. A key names one schedule per node.
    using TimerCallback = std::function<void(float)>;
    void schedule(const TimerCallback& cb, const std::string& key);  // every frame
    void schedule(const TimerCallback& cb, const std::string& key, float interval);
    void schedule(const TimerCallback& cb, const std::string& key, float interval, unsigned repeat, float delay);
    void scheduleOnce(const TimerCallback& cb, const std::string& key, float delay);
    void unschedule(const std::string& key);
    bool isScheduled(const std::string& key) const;
    void unscheduleAllCallbacks();

    // Member functions scheduled by name, as the screens do: the member pointer is the key.
    template <class T> void schedule(void (T::*fn)(float)) { schedule(bind(fn), keyOf(fn)); }
    template <class T> void schedule(void (T::*fn)(float), float interval) { schedule(bind(fn), keyOf(fn), interval); }
    template <class T> void schedule(void (T::*fn)(float), float interval, unsigned repeat, float delay) {
        schedule(bind(fn), keyOf(fn), interval, repeat, delay);
    }
    template <class T> void scheduleOnce(void (T::*fn)(float), float delay) { scheduleOnce(bind(fn), keyOf(fn), delay); }
    template <class T> void unschedule(void (T::*fn)(float)) { unschedule(keyOf(fn)); }
    template <class T> bool isScheduled(void (T::*fn)(float)) const { return isScheduled(keyOf(fn)); }

    // Lifecycle: a node runs while it hangs under a scene that the director shows.
    virtual void onEnter();
    virtual void onExit();
    bool isRunning() const { return running_; }
    // Stops this node's actions and timers and its children's, and drops its touch listeners.
    virtual void cleanup();

    // Paused while the scene it belongs to is covered by a pushed one.
    bool isPausedInTree() const;
    // The scene it entered, while it runs (null otherwise, or under no scene): what
    // isPausedInTree() reads for a running node, for the per-frame test that must inline.
    const Scene* getEnteredScene() const { return enteredScene_; }

    // Short class name for dumps and the runner ("Sprite", "Label", ...).
    virtual const char* typeName() const { return "Node"; }

protected:
    Node();
    template <class T, class... Args>
    friend T* createAutoreleased(Args&&... args);
    // Cheaper than a dynamic_cast on the paths that every action and timer takes each frame.
    virtual const Scene* asScene() const { return nullptr; }

private:
    template <class F>
    static std::string keyOf(F fn) {
        std::string k(sizeof(fn) + 1, '\0');
        k[0] = '@';
        std::memcpy(k.data() + 1, &fn, sizeof(fn));
        return k;
    }
    template <class T>
    TimerCallback bind(void (T::*fn)(float)) {
        T* self = static_cast<T*>(this);
        return [self, fn](float dt) { (self->*fn)(dt); };
    }
    void insertChild(Node* child, int z);
    void detachChild(Node* child, bool cleanup);
    void dropHooks();

    // First, beside the reference count, what every action step reads or writes, so that a
    // frame of actions touches one cache line of each node.
    Vec2 position_;
    float scaleX_ = 1.f;
    float scaleY_ = 1.f;
    bool running_ = false;
    bool visible_ = true;
    std::uint8_t opacity_ = 255;
    Color3B color_;
    // The scene this node entered, while it runs: every action and timer asks each frame
    // whether its node's scene is paused, and a walk up the tree each time costs more than
    // the step itself. Null when not running, or running under no scene.
    Scene* enteredScene_ = nullptr;

    Node* parent_ = nullptr;
    std::vector<Node*> children_;
    int localZ_ = 0;
    float globalZ_ = 0.f;
    std::uint64_t arrival_ = 0;
    std::uint64_t addedAt_ = 0;  // the adding order, which a re-order leaves alone
    int tag_ = -1;
    std::string name_;

    Vec2 anchor_;
    Size size_;
    Vec3 rotation_;
    bool ignoreAnchorForPosition_ = false;

    // A running subtree cut loose from its scene (its parent destroyed under it) hangs under
    // no scene any more.
    void forgetScene(const Scene* gone);
};

// Every node of the subtree in the order it is drawn: children of negative z before their
// parent, the others after it, equal z by arrival; global z then overrides the tree.
// Hidden subtrees are left out when visibleOnly is set (drawing), kept otherwise (touches).
std::vector<Node*> nodesInDrawOrder(Node* root, bool visibleOnly = false);

}  // namespace engine
