#include "tests/grooming/grooming_fixture.h"

#include "engine/director.h"
#include "engine/layer.h"
#include "shell/ActivitySwitch.h"

using namespace engine;

void GroomingTest::SetUp() {
    EngineTest::SetUp();
    resetGameGlobals();
    resetActivityFactoriesForTests();
}

void GroomingTest::TearDown() {
    resetActivityFactoriesForTests();
    EngineTest::TearDown();
}

Puppy_care_view* GroomingTest::openGrooming(int puppy) {
    which_selected = puppy;
    LEVELNO = 7;
    runScene(Puppy_care_view::createScene());
    return g();
}

std::string GroomingTest::screenName() const {
    Layer* layer = scene() ? screenLayerOf(scene()) : nullptr;
    return layer ? layer->typeName() : "";
}

Vec2 GroomingTest::centreOf(const Node* node) {
    const Size& s = node->getContentSize();
    return node->convertToWorldSpace({s.width / 2, s.height / 2});
}

Vec2 GroomingTest::onWindow(Vec2 layerPoint) const { return g()->convertToWorldSpace(layerPoint); }

Vec2 GroomingTest::fingerFor(const Node* target, Vec2 tipOffset) const {
    return onWindow(g()->convertToNodeSpace(centreOf(target)) - tipOffset);
}

bool GroomingTest::waitFor(const std::function<bool()>& ready, const std::string& what, double maxSeconds) {
    const int limit = static_cast<int>(maxSeconds * 60);
    for (int frame = 0; frame < limit; ++frame) {
        if (ready()) return true;
        step();
    }
    if (ready()) return true;
    ADD_FAILURE() << "waited " << maxSeconds << " s for " << what;
    return false;
}

int GroomingTest::rubUntil(Vec2 p, const std::function<bool()>& done, int maxMoves, int id) {
    for (int n = 0; n < maxMoves; ++n) {
        if (done()) return n;
        move({p.x + ((n % 2 == 0) ? 1.f : -1.f), p.y}, id);
    }
    return done() ? maxMoves : -1;
}

int GroomingTest::plays(const std::string& file) {
    int n = 0;
    for (const AudioCall& c : AudioLog::entries())
        if (c.player == AudioPlayer::Engine && c.operation == "play" && c.file == file) ++n;
    return n;
}
