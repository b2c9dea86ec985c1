/*
 * Resets engine, globals and activity factories around every test, and gives players the means to
 * aim, wait and count sounds. Points are read from live nodes through their ancestors' transforms,
 * so they stay right when a layer is shrunk; touches then go through the engine fixture. The sound
 * counters read the shared audio log, so they cover whatever has gathered there since it was
 * cleared.
 */
#include "tests/support/activity_fixture.h"

#include "activities/common/praise_voice.h"
#include "app/GameGlobals.h"
#include "engine/audio.h"
#include "engine/director.h"
#include "engine/event_dispatcher.h"
#include "shell/ActivitySwitch.h"
#include "tests/support/banner_squeeze.h"

using namespace engine;

// The engine comes up first and the game's own state is reset on top of it; TearDown goes the
// other way round.
void ActivityTest::SetUp() {
    EngineTest::SetUp();
    resetGameGlobals();
    resetActivityFactoriesForTests();
}

void ActivityTest::TearDown() {
    resetActivityFactoriesForTests();
    EngineTest::TearDown();
}

Layer* ActivityTest::screenLayer() const { return screenLayerOf(scene()); }

std::string ActivityTest::screenName() const {
    Layer* layer = screenLayer();
    return layer ? layer->typeName() : "";
}

// Counts scenes on the director's stack: exactly two means one screen lies over another.
bool ActivityTest::pushedOver() const { return director()->getSceneCount() == 2; }

bool ActivityTest::touching() const { return director()->getEventDispatcher()->activeTouchCount() != 0; }

Vec2 ActivityTest::centreOf(const Node* node) {
    const Size& s = node->getContentSize();
    return node->convertToWorldSpace({s.width / 2, s.height / 2});
}

Vec2 ActivityTest::anchorOf(const Node* node) { return node->convertToWorldSpace(node->getAnchorPointInPoints()); }

Vec2 ActivityTest::onWindow(Vec2 layerPoint) const { return screenLayer()->convertToWorldSpace(layerPoint); }

// The offset is taken off in layer space before converting to the window, so it shrinks with the
// layer. A target centred at (300, 500) in the layer with offset (0, 100) puts the finger at layer
// point (300, 400).
Vec2 ActivityTest::fingerFor(const Node* target, Vec2 offset) const {
    const Vec2 inLayer = screenLayer()->convertToNodeSpace(centreOf(target));
    return onWindow(inLayer - offset);
}

bool ActivityTest::waitFor(const std::function<bool()>& ready, const std::string& what, double maxSeconds) {
    const int limit = static_cast<int>(maxSeconds * 60);
    for (int frame = 0; frame < limit; ++frame) {
        if (ready()) return true;
        step();
    }
    if (ready()) return true;
    ADD_FAILURE() << "waited " << maxSeconds << " s for " << what;
    return false;
}

// done() is asked before each move, so 0 means it held already. The x goes p.x + 1, p.x - 1 in
// turn, so successive moves are never on the same point.
int ActivityTest::rubUntil(Vec2 p, const std::function<bool()>& done, int maxMoves, int id) {
    for (int n = 0; n < maxMoves; ++n) {
        if (done()) return n;
        const float side = (n % 2 == 0) ? 1.f : -1.f;
        move({p.x + side, p.y}, id);
    }
    // Covers the case where the very last allowed move did it.
    return done() ? maxMoves : -1;
}

void ActivityTest::rubTimes(Vec2 p, int moves, int id) {
    for (int n = 0; n < moves; ++n) move({p.x + ((n % 2 == 0) ? 1.f : -1.f), p.y}, id);
}

std::vector<std::string> ActivityTest::played() {
    std::vector<std::string> files;
    for (const AudioCall& c : AudioLog::entries())
        if (c.player == AudioPlayer::Engine && c.operation == "play") files.push_back(c.file);
    return files;
}

void ActivityTest::squeezeBanner(const std::string& pixels) {
    ASSERT_TRUE(testsupport::squeezeBanner(pixels));
}

int ActivityTest::plays(const std::string& file) {
    int n = 0;
    for (const AudioCall& c : AudioLog::entries())
        if (c.player == AudioPlayer::Engine && c.operation == "play" && c.file == file) ++n;
    return n;
}

int ActivityTest::praiseVoices() {
    int n = 0;
    for (const char* voice : kit::PraiseVoices) n += plays(voice);
    return n;
}

int ActivityTest::noVoices() { return plays("Noo.mp3") + plays("Oho.mp3") + plays("no.mp3"); }
