// A child with a tablet in the bath: random taps, drags with up to three fingers, fingers left
// down and lifted elsewhere, cancels, moves far off the screen and bursts of moves, mixed with
// spells of good play so that every step sees them. Each frame checks what must always hold;
// afterwards the automated player takes over from wherever the bath stands and finishes it.
#include "tests/bath/bath_fixture.h"

#include "engine/director.h"
#include "engine/event_dispatcher.h"
#include "engine/skeleton.h"
#include "engine/sprite.h"
#include "services/coin_panal.h"

#include <array>
#include <cmath>
#include <cstdint>
#include <random>
#include <sstream>
#include <utility>

using namespace engine;

namespace {

using Step = BathTest::Step;

constexpr Vec2 kPipePlace{678.0f, 377.7f};
constexpr Vec2 kTowelClothPlace{668.4f, 450.7f};
constexpr Vec2 kPanelToyPlaces[6] = {{}, {699, 799}, {694, 695}, {698, 591}, {700, 486}, {692, 390}};
constexpr Vec2 kTopBarButtons[4] = {{52, 972}, {152, 972}, {252, 972}, {352, 972}};
// The longest lock of the bath is 6.2 s; a lock still on well after that with no finger down
// would never let go.
constexpr int kLockFrames = 8 * 60;

struct Row {
    unsigned seed;
    Step chaosFrom;  // played well up to here before the child starts
    int frames;      // frames of chaos before the player takes over
    friend void PrintTo(const Row& r, std::ostream* os) { *os << "seed " << r.seed; }
};

// A step flag moves forward, or from in hand back to its pick value. 50 ("not yet") comes first.
struct FlagRule {
    const char* name;
    int& (*flag)(bath_view*);
    std::vector<std::pair<int, int>> fallbacks;
};

const std::vector<FlagRule>& flagRules() {
    using B = bath_view;
    static const std::vector<FlagRule> rules = {
        {"toysFlag", [](B* b) -> int& { return b->toysFlag; }, {{1, 0}, {2, 0}}},
        {"combTrimmerFlag", [](B* b) -> int& { return b->combTrimmerFlag; }, {{1, 0}, {3, 2}}},
        {"shampooFlag", [](B* b) -> int& { return b->shampooFlag; }, {{1, 0}, {3, 2}, {5, 4}}},
        {"pipeFlag", [](B* b) -> int& { return b->pipeFlag; }, {{1, 0}, {3, 2}}},
        {"showerFlag", [](B* b) -> int& { return b->showerFlag; }, {{1, 0}}},
        {"towelFlag", [](B* b) -> int& { return b->towelFlag; }, {{1, 0}}},
        {"soapFlag", [](B* b) -> int& { return b->soapFlag; }, {{1, 0}, {3, 2}}},
        {"dryerFlag", [](B* b) -> int& { return b->dryerFlag; }, {{1, 0}}},
    };
    return rules;
}

// Where a step's tool lies while nobody holds it: hidden with its panel shown in its place, or,
// without a panel, at its place.
struct Rest {
    Step step;
    Node* (*tool)(bath_view*);
    Node* (*panel)(bath_view*);
    Vec2 place;
};

const std::vector<Rest>& rests() {
    using B = bath_view;
    static const std::vector<Rest> all = {
        {Step::Comb, [](B* b) -> Node* { return b->comb; }, [](B* b) -> Node* { return b->combPanel; }, {}},
        {Step::Trimmer, [](B* b) -> Node* { return b->trimmer; }, [](B* b) -> Node* { return b->trimmerPanel; }, {}},
        {Step::BrushToHead, [](B* b) -> Node* { return b->shampooDropBrush; }, nullptr, {664, 413}},
        {Step::Bottle, [](B* b) -> Node* { return b->shampooBottleInHand; },
         [](B* b) -> Node* { return b->shampooBottle; }, {}},
        {Step::Brushing, [](B* b) -> Node* { return b->brush; }, nullptr, {376.8f, 674.3f}},
        {Step::Pipe, [](B* b) -> Node* { return b->showerPipe; }, nullptr, kPipePlace},
        {Step::Shower, [](B* b) -> Node* { return b->showerPipe; }, nullptr, kPipePlace},
        {Step::Towel, [](B* b) -> Node* { return b->towel; }, [](B* b) -> Node* { return b->towelPanel; }, {}},
        {Step::Soap, [](B* b) -> Node* { return b->soap; }, nullptr, {669, 411}},
        {Step::Rinse, [](B* b) -> Node* { return b->showerPipe; }, nullptr, kPipePlace},
        {Step::Dryer, [](B* b) -> Node* { return b->dryer; }, [](B* b) -> Node* { return b->dryerPanel; }, {}},
    };
    return all;
}

int rank(int flag) { return flag == 50 ? -1 : flag; }

bool anyToolInHand(const bath_view* b) {
    return b->toysFlag == 1 || b->combTrimmerFlag == 1 || b->combTrimmerFlag == 3 || b->shampooFlag == 1 ||
           b->shampooFlag == 3 || b->shampooFlag == 5 || b->pipeFlag == 1 || b->showerFlag == 1 ||
           b->towelFlag == 1 || b->soapFlag == 1 || b->soapFlag == 3 || b->dryerFlag == 1;
}

// The step the bath waits on, read from its own flags; Clothes once the dryer is done.
Step currentStep(const bath_view* b) {
    auto started = [](int flag, int atLeast) { return flag != 50 && flag >= atLeast; };
    if (b->toysFlag != 4) return Step::Toys;
    if (!started(b->combTrimmerFlag, 2)) return Step::Comb;
    if (b->combTrimmerFlag != 4) return Step::Trimmer;
    if (!started(b->shampooFlag, 2)) return Step::BrushToHead;
    if (!started(b->shampooFlag, 4)) return Step::Bottle;
    if (b->shampooFlag != 6) return Step::Brushing;
    if (!started(b->pipeFlag, 2)) return Step::Pipe;
    if (b->showerFlag == 50) return Step::Puzzle;
    if (b->showerFlag != 3) return Step::Shower;
    if (b->towelFlag != 2) return Step::Towel;
    if (!started(b->soapFlag, 2)) return Step::Soap;
    if (b->soapFlag != 4) return Step::Rinse;
    if (b->dryerFlag != 2) return Step::Dryer;
    return Step::Clothes;
}

bool near(Vec2 a, Vec2 b) { return std::abs(a.x - b.x) < 0.01f && std::abs(a.y - b.y) < 0.01f; }

std::string at(Vec2 p) {
    std::ostringstream s;
    s << "(" << p.x << ", " << p.y << ")";
    return s.str();
}

class BathMonkeyTest : public BathTest, public ::testing::WithParamInterface<Row> {
protected:
    struct Finger {
        bool down = false;
        Vec2 at;
    };

    // Straight from the generator's own output, which the standard fixes, so that a seed plays
    // the same gestures with every standard library.
    int pick(int n) { return static_cast<int>(rng_() % static_cast<std::uint32_t>(n)); }
    double unit() { return static_cast<double>(rng_()) / 4294967296.0; }
    bool chance(double p) { return unit() < p; }
    float within(float lo, float hi) { return lo + (hi - lo) * static_cast<float>(unit()); }

    bool touching() const { return director()->getEventDispatcher()->activeTouchCount() != 0; }
    bool inBath() const { return bath() || cloth(); }
    bool pushedOver() const { return director()->getSceneCount() == 2; }
    coin_panal* bar() const { return bath() ? PuppyBath_Coin : cloth() ? PuppyBathCloth_Coin : nullptr; }

    // Where a child's finger goes: mostly at what the screen offers now, else anywhere on the
    // window, else far outside it.
    Vec2 somewhere() {
        const int kind = pick(20);
        if (kind < 10) return aimed() + Vec2{within(-30, 30), within(-30, 30)};
        if (kind < 17) return {within(0, 768), within(0, 1024)};
        return {within(-500, 1300), within(-500, 1300)};
    }

    Vec2 aimed() {
        if (chance(0.03)) return kTopBarButtons[pick(4)];
        if (bath_view_cloth* c = cloth()) {
            const Rect box = c->puppySkeleton->getBoundingBox();
            const Vec2 spots[] = {centreOf(c->towelCloth), onWindow({box.getMidX(), box.getMidY()}), {452, 972}};
            return spots[pick(3)];
        }
        bath_view* b = bath();
        if (!b) return {384, 512};
        const Step s = currentStep(b);
        switch (s) {
            case Step::Toys:
                return chance(0.5) ? centreOf(b->panelToys[1 + pick(5)]) : centreOf(b->tub);
            case Step::Puzzle: {
                if (chance(0.2)) return centreOf(b->puzzleDoneButton);
                auto& tiles = chance(0.5) ? b->puzzleBackTiles : b->puzzleFrontTiles;
                return centreOf(tiles[1 + pick(18)]);
            }
            case Step::Clothes:
                return centreOf(b->puppySkeleton);
            default: {
                const Tool& t = tool(s);
                if (chance(0.5)) return t.pickAt(*this);
                if ((s == Step::Brushing || s == Step::Shower) && chance(0.7))
                    return fingerFor(b->shampooBubbles[1 + pick(14)], s == Step::Brushing ? Vec2{-50, 0} : Vec2{-120, -75});
                return t.workAt(*this);
            }
        }
    }

    int freeFinger() {
        std::vector<int> free;
        for (int id = 0; id < 3; ++id)
            if (!fingers_[id].down) free.push_back(id);
        return free.empty() ? -1 : free[static_cast<std::size_t>(pick(static_cast<int>(free.size())))];
    }
    int downFinger() {
        std::vector<int> down;
        for (int id = 0; id < 3; ++id)
            if (fingers_[id].down) down.push_back(id);
        return down.empty() ? -1 : down[static_cast<std::size_t>(pick(static_cast<int>(down.size())))];
    }

    void fingerDown(int id, Vec2 p) {
        view()->touchBegan(id, p);
        fingers_[id] = {true, p};
    }
    void fingerMove(int id, Vec2 p) {
        view()->touchMoved(id, p);
        fingers_[id].at = p;
    }
    void fingerUp(int id, Vec2 p, bool cancel = false) {
        if (cancel) view()->touchCancelled(id, p);
        else view()->touchEnded(id, p);
        fingers_[id].down = false;
    }

    // One frame of the child: whatever it does is queued, then the frame runs and is checked.
    void chaosFrame() {
        const int roll = pick(100);
        if (roll < 30) {
        } else if (roll < 45) {
            const int id = freeFinger();
            if (id >= 0) {
                const Vec2 p = somewhere();
                fingerDown(id, p);
                if (chance(0.3)) fingerUp(id, p);
            }
        } else if (roll < 50) {
            for (int k = 0; k < 2; ++k)
                if (const int id = freeFinger(); id >= 0) fingerDown(id, somewhere());
        } else if (roll < 75) {
            const int id = downFinger();
            if (id >= 0) {
                const int moves = chance(0.3) ? 2 + pick(40) : 1;
                const Vec2 goal = chance(0.5) ? somewhere() : fingers_[id].at;
                for (int k = 0; k < moves; ++k) fingerMove(id, goal + Vec2{within(-4, 4), within(-4, 4)});
            }
        } else if (roll < 88) {
            if (const int id = downFinger(); id >= 0) fingerUp(id, chance(0.5) ? somewhere() : fingers_[id].at);
        } else if (roll < 91) {
            if (const int id = downFinger(); id >= 0) fingerUp(id, fingers_[id].at, true);
        } else {
            // A tap one frame long.
            if (const int id = freeFinger(); id >= 0) {
                const Vec2 p = somewhere();
                fingerDown(id, p);
                frame();
                fingerUp(id, p);
            }
        }
        frame();
    }

    void frame() {
        step();
        ++chaosFrames_;
    }

    // Every frame is checked, those of the good spells and the hand-over too.
    void watch() {
        director()->addFrameEndHook([this] {
            ++framesRun_;
            if (!HasFailure()) check();
        });
    }

    void liftAll() {
        bool any = false;
        for (int id = 0; id < 3; ++id)
            if (fingers_[id].down) {
                fingerUp(id, fingers_[id].at);
                any = true;
            }
        if (any) frame();
    }

    // The child has had enough of a pushed screen: the exit pop-up's No or the picker's Close.
    void leavePushedScreens() {
        for (int tries = 0; tries < 20 && !inBath() && screenName() != "loading_screen_complete"; ++tries) {
            liftAll();
            const std::string name = screenName();
            if (name == "Exit_PopUp_Ad_View") {
                touchDown(396.147f, 304.123f);
                touchUp(396.147f, 304.123f);
            } else if (name == "GamePlayScreenScroll") {
                tap(711, 738);
            } else {
                ADD_FAILURE() << "the bath gave way to " << name;
                return;
            }
            step();
        }
    }

    // Fingers up, a top-bar tap still under way has landed, and the bath runs again.
    void settle() {
        liftAll();
        for (int f = 0; f < 60; ++f) {
            if (pushedOver()) leavePushedScreens();
            coin_panal* b = bar();
            if (b && idle(b->levelButton) && idle(b->playButton) && !director()->hasPendingSceneChange()) break;
            frame();
        }
        if (pushedOver()) leavePushedScreens();
    }

    void check() {
        const std::string where = "frame " + std::to_string(framesRun_) + " of seed " + std::to_string(GetParam().seed);
        ASSERT_LE(director()->getSceneCount(), 2u) << where;
        ASSERT_GE(LEVELNO, 1) << where;
        ASSERT_LE(LEVELNO, 10) << where;
        if (bath_view* b = bath()) checkBath(b, where);
        else lastBath_ = nullptr;
        if (bath_view_cloth* c = cloth()) checkCloth(c, where);
        else lastCloth_ = nullptr;
    }

    void checkBath(bath_view* b, const std::string& where) {
        std::array<int, 8> now{};
        for (std::size_t k = 0; k < flagRules().size(); ++k) now[k] = flagRules()[k].flag(b);
        if (lastBath_ == b) {
            for (std::size_t k = 0; k < flagRules().size(); ++k) {
                const int was = lastFlags_[k];
                const int is = now[k];
                if (is == was || rank(is) > rank(was)) continue;
                bool back = false;
                for (auto [from, to] : flagRules()[k].fallbacks) back = back || (from == was && to == is);
                // The puzzle takes taps again only while it is open.
                if (flagRules()[k].name == std::string("pipeFlag") && was == 3) back = back && b->showerFlag == 50;
                ASSERT_TRUE(back) << flagRules()[k].name << " went from " << was << " to " << is << " at " << where;
            }
        } else {
            lockFrames_ = 0;
        }
        lastBath_ = b;
        lastFlags_ = now;

        if (touching()) {
            lockFrames_ = 0;
            return;
        }
        ASSERT_FALSE(anyToolInHand(b)) << "a tool follows no finger at " << where;
        if (b->touchLock != 0 && b->dryerFlag != 2) {
            ASSERT_LT(++lockFrames_, kLockFrames) << "the lock never lets go at " << where;
        } else {
            lockFrames_ = 0;
        }
        if (b->touchLock == 0) checkToolsAtHome(b, where);
    }

    // With no finger down and the lock off, the tool of the current step lies where it is picked.
    void checkToolsAtHome(bath_view* b, const std::string& where) {
        const Step s = currentStep(b);
        if (s == Step::Toys) {
            if (b->toysFlag != 0) return;
            for (int n = 1; n <= 5; ++n) {
                Sprite* toy = b->panelToys[n];
                if (toy->getOpacity() != 255 || !idle(toy)) continue;
                ASSERT_TRUE(near(toy->getPosition(), kPanelToyPlaces[n])) << "toy " << n << " at "
                                                                          << at(toy->getPosition()) << ", " << where;
            }
            return;
        }
        for (const Rest& r : rests()) {
            if (r.step != s || tool(s).flag(b) != tool(s).pickValue) continue;
            Node* held = r.tool(b);
            Node* panel = r.panel ? r.panel(b) : nullptr;
            if (!idle(held) || (panel && !idle(panel))) return;
            if (panel) {
                ASSERT_TRUE(!held->isVisible() && panel->isVisible()) << tool(s).name << " not stowed at " << where;
            } else {
                ASSERT_TRUE(near(held->getPosition(), r.place))
                    << tool(s).name << " at " << at(held->getPosition()) << ", " << where;
            }
        }
    }

    void checkCloth(bath_view_cloth* c, const std::string& where) {
        if (lastCloth_ == c) {
            const bool ok = c->clothFlag == lastClothFlag_ || c->clothFlag > lastClothFlag_ ||
                            (lastClothFlag_ == 1 && c->clothFlag == 0);
            ASSERT_TRUE(ok) << "clothFlag went from " << lastClothFlag_ << " to " << c->clothFlag << " at " << where;
        } else {
            lockFrames_ = 0;
        }
        lastCloth_ = c;
        lastClothFlag_ = c->clothFlag;
        if (touching()) {
            lockFrames_ = 0;
            return;
        }
        ASSERT_NE(c->clothFlag, 1) << "the towel follows no finger at " << where;
        if (c->touchLock != 0 && c->clothFlag != 2) {
            ASSERT_LT(++lockFrames_, kLockFrames) << "the clothes lock never lets go at " << where;
        } else {
            lockFrames_ = 0;
        }
        if (c->touchLock == 0 && c->clothFlag == 0 && idle(c->towelCloth)) {
            ASSERT_TRUE(near(c->towelCloth->getPosition(), kTowelClothPlace))
                << "the towel lies at " << at(c->towelCloth->getPosition()) << ", " << where;
        }
    }

    // Plays the step the screen waits on to its end, whatever was done of it before. A good spell
    // leaves the wait for the fade to the child, so that the fade gets its touches.
    void playCurrentStep(bool waitOutTheFade) {
        if (cloth()) {
            waitForClothes();
            if (cloth()->clothFlag != 2) playClothes();
            else tapNextOnce();
            return;
        }
        bath_view* b = bath();
        if (!b) return;
        switch (currentStep(b)) {
            case Step::Toys: playToysLeft(); break;
            case Step::Brushing: playBrushing(); break;
            case Step::Pipe: playPipeFirstUse(); break;
            case Step::Puzzle:
                waitFor([b] { return b->touchLock == 0; }, "the puzzle to open");
                playPuzzle();
                break;
            case Step::Shower: playShower(); break;
            case Step::Clothes:
                if (waitOutTheFade) waitForClothes();
                break;
            default: playTool(tool(currentStep(b))); break;
        }
    }

    // The toys still on the panel, one by one, however many the child already put in the tub.
    void playToysLeft() {
        bath_view* b = bath();
        for (int n = 1; n <= 5; ++n) {
            if (b->panelToys[n]->getOpacity() != 255) continue;
            if (!waitForPick([b] { return b->toysFlag == 0; }, b->panelToys[n], "toy " + std::to_string(n))) return;
            down(centreOf(b->panelToys[n]));
            move(centreOf(b->tub));
            up(centreOf(b->tub));
            EXPECT_EQ(b->panelToys[n]->getOpacity(), 254) << "toy " << n;
        }
        waitFor([b] { return b->toysFlag == 4; }, "the toy panel to leave");
    }

    // One tap on Next once it stands still in its place; then the hand-over or its refusal.
    void tapNextOnce() {
        for (int f = 0; f < 600 && cloth(); ++f) {
            Sprite* next = PuppyBathCloth_Coin->nextButton;
            if (near(next->getPosition(), {452, 972}) && idle(next) && next->getOpacity() == 255) {
                const Vec2 p = centreOf(next);
                tap(p.x, p.y);
                for (int g = 0; g < 60 && cloth(); ++g) step();
                return;
            }
            step();
        }
    }

    void playToTheEnd() {
        for (int guard = 0; guard < 40 && !HasFailure() && inBath(); ++guard) {
            settle();
            if (HasFailure()) return;
            playCurrentStep(true);
        }
    }

    std::mt19937 rng_;
    std::array<Finger, 3> fingers_{};
    int framesRun_ = 0;
    int chaosFrames_ = 0;
    int lockFrames_ = 0;
    bath_view* lastBath_ = nullptr;
    std::array<int, 8> lastFlags_{};
    bath_view_cloth* lastCloth_ = nullptr;
    int lastClothFlag_ = 0;
};

}  // namespace

TEST_P(BathMonkeyTest, AChildWithATabletCanStillFinishTheBath) {
    const Row row = GetParam();
    rng_.seed(row.seed);
    LEVELNO = 1;
    watch();
    openBath(1 + static_cast<int>(row.seed % 4));
    playUpTo(row.chaosFrom);
    ASSERT_FALSE(HasFailure());

    while (chaosFrames_ < row.frames && inBath()) {
        const int spell = 30 + pick(300);
        for (int f = 0; f < spell && inBath(); ++f) {
            chaosFrame();
            if (HasFailure()) return;
            if (pushedOver()) leavePushedScreens();
        }
        if (chance(0.6)) {
            settle();
            playCurrentStep(false);
            if (HasFailure()) return;
        }
    }

    playToTheEnd();
    EXPECT_EQ(screenName(), "loading_screen_complete");
    EXPECT_EQ(LEVELNO, 2);
}

INSTANTIATE_TEST_SUITE_P(Seeds, BathMonkeyTest,
                         ::testing::Values(Row{1, Step::Toys, 3000}, Row{2, Step::Toys, 3000},
                                           Row{3, Step::Comb, 3000}, Row{4, Step::Brushing, 3000},
                                           Row{5, Step::Puzzle, 3000}, Row{6, Step::Shower, 3000},
                                           Row{7, Step::Soap, 3000}, Row{8, Step::Dryer, 3000},
                                           Row{9, Step::Clothes, 2000},
                                           // Next and Level tapped in one frame: the pop-up's push
                                           // undid Next's switch after LEVELNO had been raised.
                                           Row{2786, Step::Toys, 4000}),
                         [](const ::testing::TestParamInfo<Row>& info) {
                             return "seed" + std::to_string(info.param.seed);
                         });
