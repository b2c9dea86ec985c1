/*
 * Checks how a picture name is turned into the node and window point a tap should go to. Each test
 * builds a small scene, asks findTouchTarget and compares the node, the point or the lack of a
 * result. Candidates that could not be touched have to drop out first; the frontmost of the rest
 * in draw order wins.
 */
#include "runner/node_finder.h"

#include "engine/layer.h"
#include "engine/sprite.h"
#include "engine/ui_button.h"
#include "engine/ui_scroll_view.h"
#include "tests/support/engine_fixture.h"

#include <functional>

namespace {

using engine::Node;
using engine::Sprite;
using engine::Vec2;

class NodeFinder : public EngineTest {
public:
    // The base set-up comes first, then a running scene with one layer, which the tests fill
    // through add.
    void SetUp() override {
        EngineTest::SetUp();
        layer_ = engine::Layer::create();
        auto* s = engine::Scene::create();
        s->addChild(layer_);
        runScene(s);
    }
    // Without a parent the sprite goes straight into the layer, where its position equals its
    // window position.
    Sprite* add(const std::string& picture, Vec2 at, int z = 0, Node* parent = nullptr) {
        Sprite* s = Sprite::create(picture);
        s->setPosition(at);
        (parent ? parent : layer_)->addChild(s, z);
        return s;
    }
    engine::Layer* layer_ = nullptr;
};

TEST_F(NodeFinder, TheVisibleCopyWinsOverEveryDecoyDrawnInFrontOfIt) {
    struct Case {
        const char* decoy;
        std::function<void(NodeFinder&, Sprite*)> make;  // turns a copy drawn in front into the decoy
    };
    // Each entry spoils one copy in a single way. The last two leave the sprite's own visibility
    // and scale alone and change its parent, so a finder that looked at the node by itself would
    // be fooled.
    const Case cases[] = {
        {"parked far off the window", [](NodeFinder&, Sprite* s) { s->setPosition(-2000, 300); }},
        {"parked just past the top edge", [](NodeFinder&, Sprite* s) { s->setPosition(300, 1025); }},
        {"hidden", [](NodeFinder&, Sprite* s) { s->setVisible(false); }},
        {"scaled to zero across", [](NodeFinder&, Sprite* s) { s->setScaleX(0); }},
        {"scaled to zero up", [](NodeFinder&, Sprite* s) { s->setScaleY(0); }},
        {"under a hidden parent",
         [](NodeFinder& t, Sprite* s) {
             Node* parent = Node::create();
             parent->setVisible(false);
             // At 20 the parent is drawn in front of the good copy, so the decoy keeps its
             // advantage in draw order after the move.
             t.layer_->addChild(parent, 20);
             // Removal drops the layer's reference, which could be the last one. The extra
             // reference carries the sprite over to its new parent and is given back once that
             // parent holds it.
             s->retain();
             s->removeFromParent();
             parent->addChild(s);
             s->release();
         }},
        {"under a zero-scale parent",
         [](NodeFinder& t, Sprite* s) {
             Node* parent = Node::create();
             parent->setScale(0);
             t.layer_->addChild(parent, 20);
             s->retain();
             s->removeFromParent();
             parent->addChild(s);
             s->release();
         }},
    };
    for (const Case& c : cases) {
        // Clears the previous case's copies, which would otherwise still be candidates.
        layer_->removeAllChildren();
        Sprite* seen = add("puppy.png", {200, 300});
        // At z 10 the decoy is in front of the good copy at 0, so choosing by draw order alone
        // would return the wrong node.
        c.make(*this, add("puppy.png", {500, 300}, 10));
        const auto target = runner::findTouchTarget(scene(), "puppy.png", {});
        ASSERT_TRUE(target) << c.decoy;
        EXPECT_EQ(target->node, seen) << c.decoy;
        EXPECT_EQ(target->point, Vec2(200, 300)) << c.decoy;
    }
}

TEST_F(NodeFinder, AmongVisibleCopiesTheFrontmostInDrawOrderIsChosen) {
    Sprite* back = add("puppy.png", {200, 300}, 1);
    Sprite* front = add("puppy.png", {400, 300}, 2);
    // Added last but lowest in z, so a finder that took the latest child would fail here.
    add("puppy.png", {600, 300}, -1);
    EXPECT_EQ(runner::findTouchTarget(scene(), "puppy.png", {})->node, front);
    // At 0 it falls behind the copy at 1 but stays ahead of the one at -1.
    front->setLocalZOrder(0);
    EXPECT_EQ(runner::findTouchTarget(scene(), "puppy.png", {})->node, back);
    // Its local z is still 0, so the global value has to outrank the local order.
    front->setGlobalZOrder(5);
    EXPECT_EQ(runner::findTouchTarget(scene(), "puppy.png", {})->node, front) << "global z draws it last";
}

TEST_F(NodeFinder, ThePointIsTheCentreInWindowCoordinatesMovedByTheOffset) {
    Node* holder = Node::create();
    holder->setPosition(100, 50);
    holder->setScale(2);
    layer_->addChild(holder);
    Sprite* s = add("puppy.png", {10, 20}, 0, holder);
    s->setAnchorPoint({0, 0});  // its centre is half its size up and right of (10, 20)
    const engine::Size size = s->getContentSize();
    const auto target = runner::findTouchTarget(scene(), "puppy.png", {5, -5});
    ASSERT_TRUE(target);
    // The holder's position and doubling apply to the sprite, but the offset is added afterwards,
    // unscaled. The corner (10, 20) lands on (120, 90); half the size, doubled, adds one full
    // width and height; then come +5 and -5.
    EXPECT_EQ(target->point, Vec2(100 + 2 * (10 + size.width / 2) + 5, 50 + 2 * (20 + size.height / 2) - 5));

    EXPECT_FALSE(runner::findTouchTarget(scene(), "puppy.png", {2000, 0})) << "the offset leaves the window";
    EXPECT_FALSE(runner::findTouchTarget(scene(), "kitten.png", {}));
    // An empty name must not match nodes without a picture, such as the holder.
    EXPECT_FALSE(runner::findTouchTarget(scene(), "", {}));
}

TEST_F(NodeFinder, AChangedPictureIsFoundByItsCurrentName) {
    Sprite* s = add("puppy_1.png", {300, 300});
    // The lookup has to read the picture at the moment of the call, not the name the sprite was
    // created with.
    s->setTexture("puppy_2.png");
    EXPECT_FALSE(runner::findTouchTarget(scene(), "puppy_1.png", {}));
    EXPECT_EQ(runner::findTouchTarget(scene(), "puppy_2.png", {})->node, s);
}

TEST_F(NodeFinder, AButtonIsFoundByItsNormalPictureAndAScrollViewHidesWhatItClips) {
    Sprite* behind = add("icon.png", {100, 100});
    auto* list = engine::ui::ScrollView::create();
    list->setContentSize({300, 300});
    list->setInnerContainerSize({300, 1200});
    // The content is 1200 high in a 300 high view, so most of it is clipped at any one time.
    list->setPosition(400, 100);
    layer_->addChild(list, 5);
    auto* inView = engine::ui::Button::create("icon.png", "icon_pressed.png");
    inView->setPosition(150, 600);
    auto* scrolledAway = engine::ui::Button::create("icon.png");
    scrolledAway->setPosition(150, 1000);  // inside the window, above the view rectangle
    list->addChild(inView);
    list->addChild(scrolledAway);
    // Moves the content down by 450. The first button lands at y 100 + 600 - 450 = 250, within the
    // view's 100 to 400; the second lands at 650, above it.
    list->setInnerContainerPosition({0, -450});

    auto target = runner::findTouchTarget(scene(), "icon.png", {});
    ASSERT_TRUE(target);
    EXPECT_EQ(target->node, inView) << "the clipped one is drawn in front but cannot be touched";
    EXPECT_EQ(target->point, Vec2(550, 250));
    EXPECT_FALSE(runner::findTouchTarget(scene(), "icon_pressed.png", {})) << "only the normal picture counts";

    // With this one hidden and the other still clipped, the plain sprite behind the list is what
    // remains.
    inView->setVisible(false);
    EXPECT_EQ(runner::findTouchTarget(scene(), "icon.png", {})->node, behind);
}

}  // namespace
