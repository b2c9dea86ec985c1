/*
 * Gives each test an engine started over its own temporary writable directory, and takes both down
 * again afterwards. Time passes only through step(), which runs the director's main loop once a
 * frame. The touch helpers hand an event to the view and then step, so its frame has already run
 * when they return, and tap() and drag() are built from them. The lookups read the running scene,
 * so runScene() or the code under test must have put one there first.
 */
#include "tests/support/engine_fixture.h"

#include "engine/bootstrap.h"
#include "engine/sprite.h"
#include "engine/ui_button.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>

namespace fs = std::filesystem;
using namespace engine;

void EngineTest::SetUp() {
    std::string pattern = (fs::temp_directory_path() / "engine-test-XXXXXX").string();
    // mkdtemp writes the final name over the X's in place, hence the mutable string. If it fails,
    // SetUp stops here with writable_ still empty, which TearDown checks before removing anything.
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    writable_ = pattern + "/";
    startEngine(PUPPY_SOURCE_DIR "/assets", writable_);
    director()->setOpenGLView(GLView::create("Fenwyth"));
}

void EngineTest::TearDown() {
    director()->resetForTests();
    std::error_code ec;
    if (!writable_.empty()) fs::remove_all(writable_, ec);
}

void EngineTest::runScene(Scene* s) { director()->runWithScene(s); }

void EngineTest::step(int frames) {
    for (int i = 0; i < frames; ++i) director()->mainLoop();
}

// Rounds to the nearest frame, because truncating would lose a whole frame when the quotient falls
// just under an integer, such as 29.9999.
void EngineTest::advance(double seconds) { step(static_cast<int>(std::lround(seconds / Director::kFrameSeconds))); }

void EngineTest::touchDown(float x, float y, int id) {
    view()->touchBegan(id, {x, y});
    step();
}

void EngineTest::touchMove(float x, float y, int id) {
    view()->touchMoved(id, {x, y});
    step();
}

void EngineTest::touchUp(float x, float y, int id) {
    view()->touchEnded(id, {x, y});
    step();
}

void EngineTest::touchCancel(float x, float y, int id) {
    view()->touchCancelled(id, {x, y});
    step();
}

void EngineTest::tap(float x, float y, int id) {
    touchDown(x, y, id);
    touchUp(x, y, id);
}

void EngineTest::drag(Vec2 from, Vec2 to, int moves, int id) {
    touchDown(from.x, from.y, id);
    for (int i = 1; i <= moves; ++i) {
        // Each point is computed from the start, so steps add no drift: with 10 moves the third is
        // at three tenths of the way and the last reaches `to`, where the finger then lifts. With
        // no moves the loop, and so the division, is skipped.
        Vec2 p = from + (to - from) * (static_cast<float>(i) / static_cast<float>(moves));
        touchMove(p.x, p.y, id);
    }
    touchUp(to.x, to.y, id);
}

bool EngineTest::visibleInTree(const Node* node) {
    // One hidden ancestor hides the node, however its own flag stands.
    for (const Node* n = node; n; n = n->getParent())
        if (!n->isVisible()) return false;
    return true;
}

std::vector<Node*> EngineTest::findAll(const std::function<bool(Node*)>& match) const {
    std::vector<Node*> out;
    auto order = nodesInDrawOrder(scene());
    std::reverse(order.begin(), order.end());
    for (Node* n : order)
        if (match(n)) out.push_back(n);
    // Keeps front-to-back order within both groups: a hidden A in front of visible B and C comes
    // out as B, C, A.
    std::stable_partition(out.begin(), out.end(), [](Node* n) { return visibleInTree(n); });
    return out;
}

std::vector<Node*> EngineTest::findAll(const std::string& picture) const {
    return findAll([&](Node* n) {
        if (auto* s = dynamic_cast<Sprite*>(n)) return s->getPictureName() == picture;
        if (auto* b = dynamic_cast<ui::Button*>(n)) return b->getNormalPictureName() == picture;
        return false;
    });
}

Node* EngineTest::findByPicture(const std::string& picture) const {
    auto all = findAll(picture);
    return all.empty() ? nullptr : all.front();
}

namespace {
Node* findTag(Node* n, int tag) {
    if (n->getTag() == tag) return n;
    // Direct children are tried before descending, so a child with this tag wins over one buried
    // under an earlier sibling.
    if (Node* c = n->getChildByTag(tag)) return c;
    for (Node* c : n->getChildren())
        if (Node* hit = findTag(c, tag)) return hit;
    return nullptr;
}
}  // namespace

Node* EngineTest::findByTag(int tag) const { return scene() ? findTag(scene(), tag) : nullptr; }
