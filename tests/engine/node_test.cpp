// Node tree order, lookup, boxes, transforms through layers, and the enter/exit lifecycle.
#include "engine/event_dispatcher.h"
#include "engine/layer.h"
#include "engine/sprite.h"
#include "tests/engine/widget_stage.h"
#include "tests/support/engine_fixture.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

using namespace engine;

namespace {

// Pins down how nodes are ordered, found, placed, entered and left. Orders are compared as strings
// of names, so a failure shows the whole sequence; geometry is compared as boxes or converted
// points. The lifecycle tests hand a scene to runScene, change or replace its nodes and then look
// at isRunning, the child list and the dispatcher's listener count. Nodes are autoreleased, so a
// test that takes a node out and goes on using it holds a reference of its own.
class NodeTest : public EngineTest {};

Node* named(const std::string& name) {
    Node* n = Node::create();
    n->setName(name);
    return n;
}

// Joins the names with single spaces, so "b c a" means three nodes in that order, and an empty
// list gives an empty string. Names must not contain spaces themselves.
std::string names(const std::vector<Node*>& nodes) {
    std::string out;
    for (Node* n : nodes) out += (out.empty() ? "" : " ") + n->getName();
    return out;
}

// One tree to build: the adds run first, then the reorders, both in the order listed. A name may
// be reordered more than once, but each must be unique among the adds, since nodes are looked up
// by it.
struct OrderCase {
    const char* what;
    std::vector<std::pair<const char*, int>> adds;     // name, local z
    std::vector<std::pair<const char*, int>> reorders;  // name, new local z
    const char* children;                               // resulting child order
    const char* drawn;                                  // draw order, parent "P" included
};

TEST_F(NodeTest, ChildrenAreOrderedByZThenArrival) {
    // Traced for "toy": toy, b and c arrive with z 0, 0 and 1. Moving toy to 2 gives b c toy;
    // moving it back to 0 puts it behind b, because a changed z counts as a new arrival, and
    // before c.
    const OrderCase cases[] = {
        {"arrival order at equal z", {{"a", 0}, {"b", 0}, {"c", 0}}, {}, "a b c", "P a b c"},
        {"z first", {{"a", 5}, {"b", 1}, {"c", 3}}, {}, "b c a", "P b c a"},
        {"a re-ordered node goes after its equal-z siblings", {{"a", 1}, {"b", 0}, {"c", 0}}, {{"a", 0}}, "b c a",
         "P b c a"},
        {"back to z 0 among others", {{"toy", 0}, {"b", 0}, {"c", 1}}, {{"toy", 2}, {"toy", 0}}, "b toy c",
         "P b toy c"},
        {"the same z again changes nothing", {{"a", 0}, {"b", 0}}, {{"a", 0}}, "a b", "P a b"},
        {"negative z draws behind the parent", {{"front", 0}, {"spray", -1}, {"back", -5}}, {}, "back spray front",
         "back spray P front"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Node* p = named("P");
        std::map<std::string, Node*> byName;
        for (auto [name, z] : c.adds) {
            byName[name] = named(name);
            p->addChild(byName[name], z);
        }
        for (auto [name, z] : c.reorders) byName[name]->setLocalZOrder(z);
        EXPECT_EQ(names(p->getChildren()), c.children);
        EXPECT_EQ(names(nodesInDrawOrder(p)), c.drawn);
    }
}

TEST_F(NodeTest, GlobalZOverridesTheTreeAndHiddenSubtreesAreNotDrawn) {
    Node* root = named("root");
    Node* bar = named("bar");
    Node* screen = named("screen");
    Node* particle = named("particle");
    Node* hidden = named("hidden");
    root->addChild(screen, 0);
    root->addChild(bar, 50);
    screen->addChild(particle);
    screen->addChild(hidden);
    hidden->addChild(named("under-hidden"));
    // A global z of 2 takes the particle out of its place in the tree and draws it after every
    // node left at 0. The bar's local z of 50 counts only among its siblings.
    particle->setGlobalZOrder(2);
    hidden->setVisible(false);
    // Without the second argument hidden nodes are listed too. With true, the hidden node goes
    // together with its subtree, although "under-hidden" was never hidden itself.
    EXPECT_EQ(names(nodesInDrawOrder(root)), "root screen hidden under-hidden bar particle");
    EXPECT_EQ(names(nodesInDrawOrder(root, true)), "root screen bar particle");
}

TEST_F(NodeTest, TagAndNameLookupFindTheFirstInAddingOrder) {
    Node* p = Node::create();
    Node* first = Node::create();
    Node* second = Node::create();
    // -1 marks a node that was given no tag.
    EXPECT_EQ(first->getTag(), -1);
    p->addChild(first, 5, 10);
    p->addChild(second, 0, 10);
    first->setName("twin");
    second->setName("twin");
    p->reorderChild(first, 0);  // now drawn after `second`, still added first
    EXPECT_EQ(p->getChildByTag(10), first);
    EXPECT_EQ(p->getChildByName("twin"), first);
    EXPECT_EQ(p->getChildByTag(11), nullptr);
    // Only one match is removed, the one added first, so the other node with tag 10 is found next.
    p->removeChildByTag(10);
    EXPECT_EQ(p->getChildByTag(10), second);
}

// A node's geometry and the box expected in its parent's coordinates. For example, 100 x 50 scaled
// by 2 and 0.5 is 200 x 25; with a centre anchor at (100, 100) it starts half of that before the
// position, at (0, 87.5).
struct BoxCase {
    const char* what;
    Size size;
    Vec2 anchor, position;
    float scaleX, scaleY, rotation;
    Rect box;
};

TEST_F(NodeTest, BoundingBoxLiesInTheParentSpaceFromScaleAnchorAndRotation) {
    // Positive angles turn clockwise with y pointing up: 100 x 50 turned by 90 about its corner
    // has its width pointing down, so the box starts at (0, -100) and is 50 x 100. A scale of -1
    // moves the left edge to -100 and keeps the size positive.
    const BoxCase cases[] = {
        {"plain corner anchor", {100, 50}, {0, 0}, {10, 20}, 1, 1, 0, {10, 20, 100, 50}},
        {"centre anchor", {100, 50}, {0.5f, 0.5f}, {100, 100}, 1, 1, 0, {50, 75, 100, 50}},
        {"scaled about the anchor", {100, 50}, {0.5f, 0.5f}, {100, 100}, 2, 0.5f, 0, {0, 87.5f, 200, 25}},
        {"odd anchor", {100, 100}, {0.1f, 0.1f}, {0, 0}, 1, 1, 0, {-10, -10, 100, 100}},
        {"negative scale is normalised", {100, 50}, {0, 0}, {0, 0}, -1, 1, 0, {-100, 0, 100, 50}},
        {"quarter turn clockwise", {100, 50}, {0, 0}, {0, 0}, 1, 1, 90, {0, -100, 50, 100}},
        {"half turn", {100, 50}, {0.5f, 0.5f}, {0, 0}, 1, 1, 180, {-50, -25, 100, 50}},
        {"zero scale shrinks to the anchor", {100, 50}, {0.5f, 0.5f}, {30, 40}, 0, 0, 0, {30, 40, 0, 0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Node* n = Node::create();
        n->setContentSize(c.size);
        n->setAnchorPoint(c.anchor);
        n->setPosition(c.position);
        n->setScale(c.scaleX, c.scaleY);
        n->setRotation(c.rotation);
        Rect b = n->getBoundingBox();
        // Rotated corners need not land on whole floats, hence the tolerance.
        EXPECT_NEAR(b.getMinX(), c.box.getMinX(), 1e-3);
        EXPECT_NEAR(b.getMinY(), c.box.getMinY(), 1e-3);
        EXPECT_NEAR(b.size.width, c.box.size.width, 1e-3);
        EXPECT_NEAR(b.size.height, c.box.size.height, 1e-3);
    }
}

TEST_F(NodeTest, HiddenTransparentAndParkedNodesStillHit) {
    Sprite* hidden = Sprite::create("hit box.png");
    hidden->setPosition(200, 300);
    hidden->setVisible(false);
    Sprite* clear = Sprite::create("soap.png");
    clear->setPosition(200, 300);
    clear->setOpacity(0);
    Sprite* parked = Sprite::create("copy.png");
    // Around 69 million, neighbouring floats lie 8 apart, so the box's edges are rounded; the
    // node's own position must still fall inside.
    parked->setPosition(69110000.f, 300);
    Sprite* flipped = Sprite::create("lid.png");
    flipped->setPosition(200, 300);
    flipped->setRotation3D({0, 180, 0});
    EXPECT_TRUE(hidden->getBoundingBox().containsPoint({200, 300}));
    EXPECT_TRUE(clear->getBoundingBox().containsPoint({200, 300}));
    EXPECT_TRUE(parked->getBoundingBox().containsPoint({69110000.f, 300}));
    EXPECT_EQ(flipped->getBoundingBox(), Rect(150, 250, 100, 100)) << "x/y rotation is a flip, the box stays";
}

TEST_F(NodeTest, LayerKeepsItsCornerAtThePositionAndScalesAboutItsAnchor) {
    Layer* layer = Layer::create();
    EXPECT_EQ(layer->getContentSize(), Size(768, 1024));
    EXPECT_EQ(layer->getAnchorPoint(), Vec2(0.5f, 0.5f));
    EXPECT_EQ(layer->getBoundingBox(), Rect(0, 0, 768, 1024)) << "corner at the position whatever the anchor";

    // The banner squeeze: the bottom edge stays, the top edge comes down by the banner's height.
    const float banner = 100.f;
    layer->setAnchorPoint({0.5f, 0.f});
    // The scale is 1 - 100/1024, which brings layer y 1024 down to 924. With the anchor at the
    // bottom, y 0 does not move.
    layer->setScaleY(1.f - banner / 1024.f);
    EXPECT_FLOAT_EQ(layer->convertToWorldSpace({384, 0}).y, 0.f);
    EXPECT_NEAR(layer->convertToWorldSpace({384, 1024}).y, 1024.f - banner, 1e-3);

    layer->setAnchorPoint({0.5f, 0.5f});
    layer->setScaleY(1.f);
    layer->setScale(0.5f);
    // Half of 768 x 1024 is 384 x 512. The centre stays at (384, 512), so the corner moves to
    // (192, 256).
    EXPECT_EQ(layer->getBoundingBox(), Rect(192, 256, 384, 512)) << "scaled about its centre";

    LayerColor* dim = LayerColor::create({0, 0, 0, 160});
    EXPECT_EQ(dim->getOpacity(), 160);
    EXPECT_EQ(dim->getColor(), Color3B::black());
    EXPECT_EQ(dim->getBoundingBox(), Rect(0, 0, 768, 1024));
}

TEST_F(NodeTest, ConversionsGoThroughTheWholeAncestorTransform) {
    Scene* s = Scene::create();
    Layer* layer = Layer::create();
    layer->setAnchorPoint({0.5f, 0.f});
    layer->setScaleY(0.5f);
    // The scene is never run: the conversions need only the chain of parents.
    s->addChild(layer);
    Node* basin = Node::create();
    basin->setContentSize({200, 100});
    basin->setAnchorPoint({0.5f, 0.5f});
    basin->setPosition(384, 400);
    layer->addChild(basin);

    // World y 200 is layer y 400 under the half squeeze: the basin's centre.
    Vec2 local = basin->convertToNodeSpace({384, 200});
    EXPECT_NEAR(local.x, 100, 1e-3);
    EXPECT_NEAR(local.y, 50, 1e-3);
    // The AR forms measure from the anchor point, the others from the lower left corner. With the
    // anchor in the middle of 200 x 100, the same point is (0, 0) here and (100, 50) above.
    Vec2 ar = basin->convertToNodeSpaceAR({384, 200});
    EXPECT_NEAR(ar.x, 0, 1e-3);
    EXPECT_NEAR(ar.y, 0, 1e-3);
    Vec2 back = basin->convertToWorldSpace(local);
    EXPECT_NEAR(back.x, 384, 1e-3);
    EXPECT_NEAR(back.y, 200, 1e-3);
    EXPECT_NEAR(basin->convertToWorldSpaceAR({0, 0}).y, 200, 1e-3);

    Touch touch(0, {384, 200});
    EXPECT_NEAR(basin->convertTouchToNodeSpace(&touch).y, 50, 1e-3);
    // A hand-built rectangle's point goes to the world through its parent.
    EXPECT_NEAR(layer->convertToWorldSpace(basin->getPosition()).y, 200, 1e-3);
}

TEST_F(NodeTest, EnterAndExitRecurseAndRemovalWithCleanupDropsListeners) {
    Scene* s = Scene::create();
    runScene(s);
    Node* parent = Node::create();
    Node* child = Node::create();
    parent->addChild(child);
    // Having a parent is not enough to run. The child enters only when the subtree it belongs to
    // joins a running scene.
    EXPECT_FALSE(child->isRunning());
    s->addChild(parent);
    EXPECT_TRUE(parent->isRunning());
    EXPECT_TRUE(child->isRunning());
    EXPECT_EQ(child->getScene(), s);

    auto* dispatcher = director()->getEventDispatcher();
    dispatcher->addEventListenerWithSceneGraphPriority(EventListenerTouchOneByOne::create(), child);
    dispatcher->addEventListenerWithSceneGraphPriority(EventListenerTouchOneByOne::create(), parent);
    // Removal gives up the scene's reference, and the parent is used again afterwards. The release
    // at the end balances this.
    parent->retain();
    s->removeChild(parent, false);
    EXPECT_FALSE(child->isRunning());
    EXPECT_EQ(child->getScene(), nullptr);
    EXPECT_EQ(dispatcher->listenerCount(), 2u) << "without cleanup the listeners stay";
    s->addChild(parent);
    // Cleanup goes down the whole subtree, so the child's listener is dropped along with the
    // parent's.
    s->removeChild(parent, true);
    EXPECT_EQ(dispatcher->listenerCount(), 0u);
    parent->release();
}

TEST_F(NodeTest, DestroyedNodeLeavesNoListenerBehind) {
    auto* dispatcher = director()->getEventDispatcher();
    {
        // For the listener to go when this block ends, the RefPtr must hold the last reference by
        // then, so the autorelease pool must have let go of the node during step().
        RefPtr<Node> n(Node::create());
        dispatcher->addEventListenerWithSceneGraphPriority(EventListenerTouchOneByOne::create(), n.get());
        step();
        EXPECT_EQ(dispatcher->listenerCount(), 1u);
    }
    EXPECT_EQ(dispatcher->listenerCount(), 0u);
}

// A child that rearranges its siblings when it enters, as screens do in their onEnter.
class Meddler : public Node {
public:
    static Meddler* create() { return createAutoreleased<Meddler>(); }
    // Not owned, and null when there is nothing to remove.
    Node* victim = nullptr;
    int entered = 0;
    void onEnter() override {
        Node::onEnter();
        ++entered;
        // Both calls change the very child list the parent is walking at this moment: one entry
        // goes and another is appended.
        if (victim) getParent()->removeChild(victim);
        getParent()->addChild(Node::create());
    }
};

TEST_F(NodeTest, CallbacksMayAddAndRemoveChildrenWhileTheTreeIsWalked) {
    Scene* s = Scene::create();
    Node* layer = Node::create();
    Meddler* m = Meddler::create();
    Node* victim = Node::create();
    layer->addChild(m);
    layer->addChild(victim);
    m->victim = victim;
    s->addChild(layer);
    // The tree is complete before it runs, so all of it enters in one walk, and the victim is
    // still ahead of the meddler when it is removed.
    runScene(s);
    EXPECT_EQ(m->entered, 1);
    ASSERT_EQ(layer->getChildrenCount(), 2u);
    EXPECT_EQ(layer->getChildren()[0], m);
    EXPECT_TRUE(layer->getChildren()[1]->isRunning()) << "the node added meanwhile entered too";
}

// A child that takes itself out of its parent on entering or leaving the running scene.
class Leaver : public Node {
public:
    static Leaver* create(bool onEntering) {
        Leaver* n = createAutoreleased<Leaver>();
        n->onEntering_ = onEntering;
        return n;
    }
    void onEnter() override {
        Node::onEnter();
        // Keep this last: the parent gives up its reference here, so the object may not outlive
        // the call.
        if (onEntering_) removeFromParent();
    }
    void onExit() override {
        Node::onExit();
        // A node that removes itself on entering gets its onExit through that removal; the flag
        // keeps it from asking to be removed a second time.
        if (!onEntering_) removeFromParent();
    }

private:
    bool onEntering_ = false;
};

TEST_F(NodeTest, AChildTakingItselfOutWhileTheTreeIsWalkedMissesNoSibling) {
    for (bool onEntering : {true, false}) {
        SCOPED_TRACE(onEntering ? "on entering" : "on leaving");
        // The first pass leaves its replacement scene behind, so the second needs a new director.
        restartDirector();
        Scene* s = Scene::create();
        Node* layer = Node::create();
        Node* before = named("before");
        Node* after = named("after");
        layer->addChild(before);
        layer->addChild(Leaver::create(onEntering));
        layer->addChild(after);
        s->addChild(layer);
        runScene(s);
        EXPECT_TRUE(before->isRunning());
        EXPECT_TRUE(after->isRunning());
        EXPECT_EQ(layer->getChildrenCount(), onEntering ? 2u : 3u);
        // Replacing the scene lets go of the old tree. This reference keeps the layer, and through
        // it `before` and `after`, alive for the checks that follow the step.
        RefPtr<Node> keep(layer);
        director()->replaceScene(Scene::create());
        step();
        EXPECT_FALSE(before->isRunning());
        EXPECT_FALSE(after->isRunning());
        EXPECT_EQ(names(layer->getChildren()), "before after");
    }
}

TEST_F(NodeTest, SpritesFollowTheirPictureAndFlipWithoutChangingTheBox) {
    Sprite* empty = Sprite::create();
    EXPECT_EQ(empty->getContentSize(), Size(0, 0));
    EXPECT_EQ(empty->getPictureName(), "");
    EXPECT_EQ(empty->getAnchorPoint(), Vec2(0.5f, 0.5f));
    EXPECT_EQ(std::string(empty->typeName()), "Sprite");
    empty->setPosition(50, 50);
    EXPECT_TRUE(empty->getBoundingBox().containsPoint({50, 50})) << "a zero-size box holds its own point";

    Sprite* a = Sprite::create("nowhere.png");
    // The texture brings its picture's name and size along. A 100 x 100 box centred on (50, 50)
    // starts at the origin, and a null texture takes the size back to zero.
    empty->setTexture(a->getTexture());
    EXPECT_EQ(empty->getPictureName(), "nowhere.png");
    EXPECT_EQ(empty->getContentSize(), Size(100, 100));
    empty->setFlippedX(true);
    EXPECT_TRUE(empty->isFlippedX());
    EXPECT_EQ(empty->getBoundingBox(), Rect(0, 0, 100, 100));
    empty->setTexture(nullptr);
    EXPECT_EQ(empty->getContentSize(), Size(0, 0));
}

TEST_F(NodeTest, TheFixtureFindsTheFrontMostVisiblePictureAndTags) {
    Scene* s = Scene::create();
    Sprite* back = Sprite::create("thumb.png");
    Sprite* front = Sprite::create("thumb.png");
    Sprite* hiddenFront = Sprite::create("thumb.png");
    Node* holder = Node::create();
    s->addChild(back, 0, 7);
    s->addChild(holder, 1);
    // This picture sits one level deeper than the others, so the front-most one has to be judged
    // over the whole draw order and not among the scene's direct children.
    holder->addChild(front);
    s->addChild(hiddenFront, 2, 7);
    hiddenFront->setVisible(false);
    runScene(s);
    EXPECT_EQ(findByPicture("thumb.png"), front);
    // Visible pictures come first, front to back. The hidden one follows them despite having the
    // highest z.
    EXPECT_EQ(findAll("thumb.png"), (std::vector<Node*>{front, back, hiddenFront}));
    EXPECT_EQ(findByPicture("other.png"), nullptr);
    EXPECT_EQ(findByTag(7), back);
}

TEST_F(NodeTest, OpacityIsEightBitsAndScalesAreFloats) {
    Node* n = Node::create();
    // 255 + 3 is 258 as an int, and the cast keeps the low eight bits: 258 - 256 = 2.
    n->setOpacity(static_cast<std::uint8_t>(n->getOpacity() + 3));
    EXPECT_EQ(n->getOpacity(), 2) << "past 255 wraps";
    float scale = 0.f;
    // Each sum is made in double but rounded back to float, and the rounding errors add up. Code
    // that counts a scale up this way must not wait for it to equal 1.
    for (int i = 0; i < 100; ++i) scale = static_cast<float>(static_cast<double>(scale) + 0.01);
    n->setScale(scale);
    EXPECT_LT(n->getScale(), 1.f) << "a hundred float steps of 0.01 fall short of 1";
}

}  // namespace

namespace {

TEST(NodeCount, CountsLiveNodesOfEveryKindAndLeavesCachedTexturesOut) {
    // Other objects may be alive already, so the checks use differences from these starting
    // counts.
    const std::size_t nodes = Node::liveCount();
    const std::size_t refs = Ref::liveCount();
    {
        RefPtr<Node> parent(Node::create());
        parent->addChild(Sprite::create("node_count_probe.png"));
        parent->addChild(Layer::create());
        EXPECT_EQ(Node::liveCount(), nodes + 3);
    }
    // Each create() leaves a reference in the pool, so the nodes outlive the RefPtr until the pool
    // is drained.
    AutoreleasePool::instance().drain();
    EXPECT_EQ(Node::liveCount(), nodes) << "a released tree is gone";
    // Only a lower bound can be asked for, since a texture kept in the cache still counts as a Ref
    // but not as a Node.
    EXPECT_GE(Ref::liveCount(), refs) << "while its picture may stay in the texture cache";
}

}  // namespace
