#include "tests/bath/bath_fixture.h"

#include "engine/director.h"
#include "engine/skeleton.h"
#include "engine/sprite.h"
#include "services/coin_panal.h"
#include "shell/ActivitySwitch.h"

#include <stdexcept>

using namespace engine;

namespace {

constexpr Vec2 kSpray{-120, -75};

}  // namespace

void BathTest::SetUp() {
    EngineTest::SetUp();
    resetGameGlobals();
    resetActivityFactoriesForTests();
}

void BathTest::TearDown() {
    resetActivityFactoriesForTests();
    EngineTest::TearDown();
}

bath_view* BathTest::openBath(int puppy) {
    which_selected = puppy;
    runScene(bath_view::createScene());
    return bath();
}

Layer* BathTest::screenLayer() const { return screenLayerOf(scene()); }

std::string BathTest::screenName() const {
    Layer* layer = scene() ? screenLayer() : nullptr;
    return layer ? layer->typeName() : "";
}

bool BathTest::waitFor(const std::function<bool()>& ready, const std::string& what, double maxSeconds) {
    const int limit = static_cast<int>(maxSeconds * 60);
    for (int frame = 0; frame < limit; ++frame) {
        if (ready()) return true;
        step();
    }
    if (ready()) return true;
    ADD_FAILURE() << "waited " << maxSeconds << " s for " << what;
    return false;
}

bool BathTest::waitForPick(const std::function<bool()>& flagReady, const Node* tool, const std::string& what) {
    return waitFor([&] { return bath() && flagReady() && bath()->touchLock == 0 && idle(tool); }, what);
}

Vec2 BathTest::centreOf(const Node* node) {
    const Size& s = node->getContentSize();
    return node->convertToWorldSpace({s.width / 2, s.height / 2});
}

Vec2 BathTest::anchorOf(const Node* node) { return node->convertToWorldSpace(node->getAnchorPointInPoints()); }

Vec2 BathTest::onWindow(Vec2 layerPoint) const { return screenLayer()->convertToWorldSpace(layerPoint); }

Vec2 BathTest::fingerFor(const Node* target, Vec2 offset) const {
    const Vec2 inLayer = screenLayer()->convertToNodeSpace(centreOf(target));
    return onWindow(inLayer - offset);
}

int BathTest::rubUntil(Vec2 p, const std::function<bool()>& done, int maxMoves, int id) {
    for (int n = 0; n < maxMoves; ++n) {
        if (done()) return n;
        const float side = (n % 2 == 0) ? 1.f : -1.f;
        move({p.x + side, p.y}, id);
    }
    return done() ? maxMoves : -1;
}

void BathTest::rubTimes(Vec2 p, int moves, int id) {
    for (int n = 0; n < moves; ++n) move({p.x + ((n % 2 == 0) ? 1.f : -1.f), p.y}, id);
}

const std::vector<BathTest::Tool>& BathTest::tools() {
    using B = bath_view;
    static const std::vector<Tool> all = {
        {"toy", Step::Toys, [](B* b) -> int& { return b->toysFlag; }, 0, 1,
         [](B* b) -> Node* { return b->panelToys[1]; }, [](const BathTest& t) { return centreOf(t.bath()->panelToys[1]); },
         [](const BathTest& t) { return centreOf(t.bath()->tub); }},
        {"comb", Step::Comb, [](B* b) -> int& { return b->combTrimmerFlag; }, 0, 1,
         [](B* b) -> Node* { return b->combPanel; }, [](const BathTest& t) { return centreOf(t.bath()->combPanel); },
         [](const BathTest& t) { return t.fingerFor(t.bath()->combHair, {30, 50}); }},
        {"trimmer", Step::Trimmer, [](B* b) -> int& { return b->combTrimmerFlag; }, 2, 3,
         [](B* b) -> Node* { return b->trimmerPanel; },
         [](const BathTest& t) { return centreOf(t.bath()->trimmerPanel); },
         [](const BathTest& t) { return t.fingerFor(t.bath()->trimHair, {-35, 100}); }},
        {"shampoo brush", Step::BrushToHead, [](B* b) -> int& { return b->shampooFlag; }, 0, 1,
         [](B* b) -> Node* { return b->shampooDropBrush; },
         [](const BathTest& t) { return centreOf(t.bath()->shampooDropBrush); },
         [](const BathTest& t) { return t.onWindow({273.6f, 641.8f}); }},
        {"bottle", Step::Bottle, [](B* b) -> int& { return b->shampooFlag; }, 2, 3,
         [](B* b) -> Node* { return b->shampooBottle; },
         [](const BathTest& t) { return centreOf(t.bath()->shampooBottle); },
         [](const BathTest& t) { return centreOf(t.bath()->shampooDropBrush); }},
        {"brushing", Step::Brushing, [](B* b) -> int& { return b->shampooFlag; }, 4, 5,
         [](B* b) -> Node* { return b->shampooDropBrush; },
         [](const BathTest& t) { return centreOf(t.bath()->shampooDropBrush); },
         [](const BathTest& t) { return t.fingerFor(t.bath()->shampooBubbles[1], {-50, 0}); }},
        {"pipe", Step::Pipe, [](B* b) -> int& { return b->pipeFlag; }, 0, 1,
         [](B* b) -> Node* { return b->showerPipe; },
         [](const BathTest& t) { return anchorOf(t.bath()->showerPipe) + Vec2{10, 0}; },
         [](const BathTest& t) { return t.fingerFor(t.bath()->shampooBubbles[1], kSpray); }},
        {"shower", Step::Shower, [](B* b) -> int& { return b->showerFlag; }, 0, 1,
         [](B* b) -> Node* { return b->showerPipe; },
         [](const BathTest& t) { return anchorOf(t.bath()->showerPipe) + Vec2{10, 0}; },
         [](const BathTest& t) { return t.fingerFor(t.bath()->shampooBubbles[1], kSpray); }},
        {"towel", Step::Towel, [](B* b) -> int& { return b->towelFlag; }, 0, 1,
         [](B* b) -> Node* { return b->towelPanel; }, [](const BathTest& t) { return centreOf(t.bath()->towelPanel); },
         [](const BathTest& t) { return centreOf(t.bath()->bodyWater); }},
        {"soap", Step::Soap, [](B* b) -> int& { return b->soapFlag; }, 0, 1, [](B* b) -> Node* { return b->soap; },
         [](const BathTest& t) { return centreOf(t.bath()->soap); },
         [](const BathTest& t) { return centreOf(t.bath()->bodySoap); }},
        {"rinse", Step::Rinse, [](B* b) -> int& { return b->soapFlag; }, 2, 3,
         [](B* b) -> Node* { return b->showerPipe; },
         [](const BathTest& t) { return anchorOf(t.bath()->showerPipe) + Vec2{10, 0}; },
         [](const BathTest& t) { return t.fingerFor(t.bath()->bodySoap, kSpray); }},
        {"dryer", Step::Dryer, [](B* b) -> int& { return b->dryerFlag; }, 0, 1,
         [](B* b) -> Node* { return b->dryerPanel; }, [](const BathTest& t) { return centreOf(t.bath()->dryerPanel); },
         [](const BathTest& t) { return t.fingerFor(t.bath()->bodySoap, {-120, 50}); }},
    };
    return all;
}

const BathTest::Tool& BathTest::tool(Step step) {
    for (const Tool& t : tools())
        if (t.step == step) return t;
    throw std::logic_error("no tool for that step");
}

bool BathTest::waitForTool(const Tool& t) {
    return waitForPick([&] { return t.flag(bath()) == t.pickValue; }, t.pickNode(bath()), t.name);
}

void BathTest::pick(const Tool& t) {
    if (!waitForTool(t)) return;
    down(t.pickAt(*this));
    EXPECT_EQ(t.flag(bath()), t.holdValue) << t.name << " picked";
}

int BathTest::playTool(const Tool& t) {
    pick(t);
    if (t.flag(bath()) != t.holdValue) return -1;
    const Vec2 at = t.workAt(*this);
    const int moves = rubUntil(at, [&] { return t.flag(bath()) != t.holdValue; });
    up(at);
    return moves;
}

void BathTest::playToys() {
    for (int n = 1; n <= 5; ++n) {
        if (!waitForPick([&] { return bath()->toysFlag == 0; }, bath()->panelToys[n], "toy " + std::to_string(n)))
            return;
        down(centreOf(bath()->panelToys[n]));
        move(centreOf(bath()->tub));
        up(centreOf(bath()->tub));
        EXPECT_EQ(bath()->toysPlaced, n) << "toy " << n;
    }
    waitFor([this] { return bath()->toysFlag == 4; }, "the toy panel to leave");
}

void BathTest::playBrushToHead() {
    EXPECT_EQ(playTool(tool(Step::BrushToHead)), 1);
}

void BathTest::playBottle() {
    EXPECT_EQ(playTool(tool(Step::Bottle)), 1);
}

int BathTest::playBrushing() {
    bath_view* b = bath();
    pick(tool(Step::Brushing));
    int total = 0;
    for (int k = 1; k <= 14 && b->shampooFlag == 5; ++k) {
        Sprite* bubble = b->shampooBubbles[k];
        const int moves = rubUntil(fingerFor(bubble, {-50, 0}), [bubble] { return bubble->getOpacity() == 255; });
        if (moves < 0) return -1;
        total += moves;
    }
    up(centreOf(b->brush));
    return b->shampooFlag == 6 ? total : -1;
}

void BathTest::playPipeFirstUse() {
    bath_view* b = bath();
    EXPECT_EQ(playTool(tool(Step::Pipe)), 1);
    waitFor([b] { return b->touchLock == 0; }, "the puzzle to take taps");
}

void BathTest::playPuzzle() {
    bath_view* b = bath();
    for (auto* tiles : {&b->puzzleBackTiles, &b->puzzleFrontTiles}) {
        for (int k = 1; k <= 18; ++k) {
            Sprite* tile = (*tiles)[k];
            if (tile->getOpacity() != 254) continue;
            if (!waitFor([b] { return b->pipeFlag == 2; }, "the puzzle to answer")) return;
            const Vec2 p = centreOf(tile);
            tap(p.x, p.y);
            EXPECT_EQ(tile->getOpacity(), 253) << "tile " << k;
        }
    }
    if (!waitFor([b] { return b->pipeFlag == 2 && b->puzzleDoneButton->isVisible(); }, "the done button")) return;
    const Vec2 done = centreOf(b->puzzleDoneButton);
    tap(done.x, done.y);
    EXPECT_EQ(b->showerFlag, 0);
}

int BathTest::playShower() {
    bath_view* b = bath();
    pick(tool(Step::Shower));
    int total = 0;
    for (int k = 1; k <= 14 && b->showerFlag == 1; ++k) {
        Sprite* bubble = b->shampooBubbles[k];
        const int moves = rubUntil(fingerFor(bubble, kSpray), [bubble] { return bubble->getOpacity() == 0; });
        if (moves < 0) return -1;
        total += moves;
    }
    up(anchorOf(b->showerPipe));
    return b->showerFlag == 3 ? total : -1;
}

void BathTest::waitForClothes() {
    waitFor([this] { return cloth() && !director()->isInTransition(); }, "the clothes step", 10);
}

void BathTest::playClothes() {
    bath_view_cloth* c = cloth();
    if (!c) return;
    if (!waitFor([c] { return c->touchLock == 0 && c->clothFlag == 0 && idle(c->towelCloth); }, "the towel")) return;
    down(centreOf(c->towelCloth));
    const Rect box = c->puppySkeleton->getBoundingBox();
    const Vec2 onPuppy = onWindow({box.getMidX(), box.getMidY()});
    move(onPuppy);
    EXPECT_EQ(c->clothFlag, 2);
    up(onPuppy);
}

void BathTest::tapNext() {
    ASSERT_NE(PuppyBathCloth_Coin, nullptr);
    Sprite* next = PuppyBathCloth_Coin->nextButton;
    for (int attempt = 0; attempt < 5 && screenName() == "bath_view_cloth"; ++attempt) {
        if (!waitFor([next] { return next->getPosition() == Vec2{452, 972} && idle(next); }, "the Next button"))
            return;
        const Vec2 p = centreOf(next);
        tap(p.x, p.y);
        waitFor([this, next] { return screenName() != "bath_view_cloth" || idle(next); }, "the Next tap", 2);
    }
}

void BathTest::playSteps(Step from, Step stop) {
    struct Entry {
        Step step;
        std::function<void()> play;
    };
    const std::vector<Entry> walk = {
        {Step::Toys, [this] { playToys(); }},
        {Step::Comb, [this] { playComb(); }},
        {Step::Trimmer, [this] { playTrimmer(); }},
        {Step::BrushToHead, [this] { playBrushToHead(); }},
        {Step::Bottle, [this] { playBottle(); }},
        {Step::Brushing, [this] { playBrushing(); }},
        {Step::Pipe, [this] { playPipeFirstUse(); }},
        {Step::Puzzle, [this] { playPuzzle(); }},
        {Step::Shower, [this] { playShower(); }},
        {Step::Towel, [this] { playTowel(); }},
        {Step::Soap, [this] { playSoap(); }},
        {Step::Rinse, [this] { playRinse(); }},
        {Step::Dryer, [this] { playDryer(); }},
        {Step::Clothes, [this] { waitForClothes(); playClothes(); }},
    };
    for (const Entry& e : walk) {
        if (e.step < from) continue;
        if (e.step == stop || ::testing::Test::HasFailure()) return;
        e.play();
    }
}

int BathTest::plays(const std::string& file) {
    int n = 0;
    for (const AudioCall& c : AudioLog::entries())
        if (c.player == AudioPlayer::Engine && c.operation == "play" && c.file == file) ++n;
    return n;
}

int BathTest::praiseVoices() {
    int n = 0;
    for (const char* f : {"amazing.mp3", "awesome.mp3", "perfect.mp3", "fantastic.mp3", "great.mp3", "welldone.mp3",
                          "wonderful.mp3", "you_are_very_telented.mp3", "you_have_got_skills.mp3", "excellent.mp3"})
        n += plays(f);
    return n;
}

int BathTest::noVoices() { return plays("Noo.mp3") + plays("Oho.mp3") + plays("no.mp3"); }
