// A child with a tablet in the bath: random taps, drags with up to three fingers, fingers left
// down and lifted elsewhere, cancels, moves far off the screen and bursts of moves, mixed with
// spells of good play so that every step sees them. Each frame checks what must always hold;
// afterwards the automated player takes over from wherever the bath stands and finishes it.
#include "tests/bath/bath_fixture.h"
#include "tests/support/child_monkey.h"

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

bool near(Vec2 a, Vec2 b) { return std::abs(a.x - b.x) < 0.01f && std::abs(a.y - b.y) < 0.01f; }

std::string at(Vec2 p) {
    std::ostringstream s;
    s << "(" << p.x << ", " << p.y << ")";
    return s.str();
}

class BathMonkeyTest : public BathTest, public ::testing::WithParamInterface<Row> {
protected:
    bool inBath() const { return bath() || cloth(); }
    coin_panal* bar() const { return bath() ? PuppyBath_Coin : cloth() ? PuppyBathCloth_Coin : nullptr; }

    Vec2 somewhere() {
        return child_.somewhere([this] { return aimed(); });
    }

    Vec2 aimed() {
        if (child_.chance(0.03)) return kTopBarButtons[child_.pick(4)];
        if (bath_view_cloth* c = cloth()) {
            const Rect box = c->puppySkeleton->getBoundingBox();
            const Vec2 spots[] = {centreOf(c->towelCloth), onWindow({box.getMidX(), box.getMidY()}), {452, 972}};
            return spots[child_.pick(3)];
        }
        bath_view* b = bath();
        if (!b) return {384, 512};
        const Step s = currentBathStep(b);
        switch (s) {
            case Step::Toys:
                return child_.chance(0.5) ? centreOf(b->panelToys[1 + child_.pick(5)]) : centreOf(b->tub);
            case Step::Puzzle: {
                if (child_.chance(0.2)) return centreOf(b->puzzleDoneButton);
                auto& tiles = child_.chance(0.5) ? b->puzzleBackTiles : b->puzzleFrontTiles;
                return centreOf(tiles[1 + child_.pick(18)]);
            }
            case Step::Clothes:
                return centreOf(b->puppySkeleton);
            default: {
                const Tool& t = tool(s);
                if (child_.chance(0.5)) return t.pickAt(*this, b);
                if ((s == Step::Brushing || s == Step::Shower) && child_.chance(0.7))
                    return fingerFor(b->shampooBubbles[1 + child_.pick(14)],
                                     s == Step::Brushing ? Vec2{-50, 0} : kBathSpray);
                return t.workAt(*this, b);
            }
        }
    }

    void settle() {
        child_.settle([this] { return inBath(); }, [this] { return bar(); });
    }

    // Every frame is checked, those of the good spells and the hand-over too.
    void check(const std::string& where) {
        if (bath_view* b = bath()) {
            checkBath(b, where);
        } else {
            flags_.forget();
            lastBath_ = nullptr;
        }
        if (bath_view_cloth* c = cloth()) checkCloth(c, where);
        else lastCloth_ = nullptr;
    }

    void checkBath(bath_view* b, const std::string& where) {
        if (b != lastBath_) locks_.reset();
        lastBath_ = b;
        const std::string fault = flags_.check(b);
        ASSERT_EQ(fault, "") << "at " << where;
        if (touching()) {
            locks_.reset();
            return;
        }
        ASSERT_FALSE(anyBathToolInHand(b)) << "a tool follows no finger at " << where;
        ASSERT_TRUE(locks_.tick(b->touchLock != 0 && b->dryerFlag != 2)) << "the lock never lets go at " << where;
        if (b->touchLock == 0) checkToolsAtHome(b, where);
    }

    // With no finger down and the lock off, the tool of the current step lies where it is picked.
    void checkToolsAtHome(bath_view* b, const std::string& where) {
        const Step s = currentBathStep(b);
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
        for (const BathRest& r : bathRests()) {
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
            locks_.reset();
        }
        lastCloth_ = c;
        lastClothFlag_ = c->clothFlag;
        if (touching()) {
            locks_.reset();
            return;
        }
        ASSERT_NE(c->clothFlag, 1) << "the towel follows no finger at " << where;
        ASSERT_TRUE(locks_.tick(c->touchLock != 0 && c->clothFlag != 2))
            << "the clothes lock never lets go at " << where;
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
        switch (currentBathStep(b)) {
            case Step::Toys: playToys(); break;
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
            default: playTool(tool(currentBathStep(b))); break;
        }
    }

    // One tap on Next once it stands still in its place; then the hand-over or its refusal.
    void tapNextOnce() {
        for (int f = 0; f < 600 && cloth(); ++f) {
            Sprite* next = PuppyBathCloth_Coin->nextButton;
            if (near(next->getPosition(), {452, 972}) && idle(next) && next->getOpacity() == 255) {
                tapAt(centreOf(next));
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

    ChildMonkey child_{*this, 3};
    StepFlagWatch<bath_view> flags_{bathFlagRules()};
    LockWatch locks_{kLockFrames};
    bath_view* lastBath_ = nullptr;
    bath_view_cloth* lastCloth_ = nullptr;
    int lastClothFlag_ = 0;
};

}  // namespace

TEST_P(BathMonkeyTest, AChildWithATabletCanStillFinishTheBath) {
    const Row row = GetParam();
    child_.seed(row.seed);
    LEVELNO = 1;
    child_.watch(row.seed, [this](const std::string& where) { check(where); });
    openBath(1 + static_cast<int>(row.seed % 4));
    playUpTo(row.chaosFrom);
    ASSERT_FALSE(HasFailure());

    const bool played = child_.playSpells(
        monkeyFrames(row.frames), [this] { return inBath(); }, [this] { return somewhere(); },
        [this] {
            settle();
            playCurrentStep(false);
        });
    if (!played) return;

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
