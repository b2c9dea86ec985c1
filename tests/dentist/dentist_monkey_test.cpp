// A child with a tablet at the dentist: random taps, drags with up to three fingers, fingers left
// down and lifted elsewhere, cancels, moves far off the screen and bursts of moves, mixed with
// spells of good play, each row starting its chaos at another point of the treatment. Every
// frame checks what must always hold; afterwards the automated player takes over from wherever
// the treatment stands and finishes it.
#include "tests/dentist/dentist_fixture.h"
#include "tests/support/child_monkey.h"

#include "engine/audio.h"
#include "engine/director.h"
#include "engine/skeleton.h"
#include "engine/sprite.h"
#include "services/coin_panal.h"

#include <array>

using namespace engine;

namespace {

constexpr Vec2 kTopBarButtons[4] = {{52, 972}, {52, 882}, {52, 792}, {52, 702}};
// The longest lock of the dentist with no finger down is the third knock-out and the new teeth's
// arrival, 6.7 s; a lock still on well after that would never let go.
constexpr int kLockFrames = 8 * 60;
// The hammer's loop plays from 1.2 s to 4.9 s after a strike.
constexpr int kHammerFrames = static_cast<int>(4.9 * 60) + 2;

enum class Start { WaitingView, BitGripped, Freshener, Drill, RinsePass, Toothbrush, KnockOut, NewTeeth, Roller };

struct Row {
    unsigned seed;
    Start chaosFrom;
    int frames;  // frames of chaos before the player takes over
    friend void PrintTo(const Row& r, std::ostream* os) { *os << "seed " << r.seed; }
};

// The step moves on through the treatment (100, the first rinse, between 10 and 11), or from a
// held value back to its waiting value; the sub-state of a rinse likewise.
const std::vector<FlagRule<Dentist_dorvel>>& dentistFlagRules() {
    using D = Dentist_dorvel;
    static const std::vector<FlagRule<D>> rules = {
        {"step",
         [](D* d) -> int& { return d->step; },
         {{2, 1}, {4, 3}, {4, 1}, {6, 5}, {8, 7}, {10, 9}, {100, 11}, {12, 11}, {14, 13}, {16, 15}, {18, 17}, {20, 19},
          {21, 19}, {22, 21}, {24, 23}},
         // Back to the hammer only from a knock-out, while bad teeth are left.
         [](const D* d, int from, int to) {
             if (from == 21 && to == 19) return d->newToothThumbs[1]->isVisible() && d->trayLayerC->getPositionX() > 0;
             if (from == 100) return to == 11;
             return true;
         }},
        {"rinseSubState", [](D* d) -> int& { return d->rinseSubState; }, {{2, 1}, {4, 3}, {5, 1}}},
    };
    return rules;
}

bool toolInHand(const Dentist_dorvel* d) {
    const bool held = d->step >= 2 && d->step <= 24 && d->step % 2 == 0;
    return held || d->rinseSubState == 2 || d->rinseSubState == 4;
}

class DentistMonkeyTest : public DentistTest, public ::testing::WithParamInterface<Row> {
protected:
    bool inDentist() const { return dentist() != nullptr; }

    Vec2 somewhere() {
        return child_.somewhere([this] { return aimed(); });
    }

    // What the treatment offers now: the node that takes the waiting tool, or a target of the
    // step, or now and then a top-bar button.
    Vec2 aimed() {
        Dentist_dorvel* d = dentist();
        if (!d || child_.chance(0.03)) return kTopBarButtons[child_.pick(4)];
        if (child_.chance(0.4)) {
            if (Node* n = pickNode(d)) return centreOf(n);
        }
        Node* targets[] = {d->greenBreath, d->tongueDirt, d->cavities[1 + child_.pick(6)], d->toothbrushDirt,
                           d->mouthWater, d->tartar[1 + child_.pick(4)], d->bubbles[1 + child_.pick(14)],
                           d->badTeeth[1 + child_.pick(3)], d->toothShadows[1 + child_.pick(3)],
                           d->foodHitBoxes[1 + child_.pick(4)], d->toolTip, d->newToothThumbs[1 + child_.pick(3)]};
        return centreOf(targets[child_.pick(12)]) + Vec2{0, -60};
    }

    // Every frame is checked, those of the good spells and the hand-over too.
    void check(const std::string& where) {
        Dentist_dorvel* d = dentist();
        if (!d) {
            flags_.forget();
            last_ = nullptr;
            return;
        }
        if (d != last_) locks_.reset();
        last_ = d;
        // The dentist's own clock: its actions stand still while a screen is pushed over it.
        ++dentistFrames_;
        if (lastStep_ == 20 && d->step == 21) lastStrike_ = dentistFrames_;
        lastStep_ = d->step;
        const std::string fault = flags_.check(d);
        ASSERT_EQ(fault, "") << "at " << where;
        checkLoops(d, where);
        if (touching()) {
            locks_.reset();
            return;
        }
        ASSERT_FALSE(toolInHand(d)) << "step " << d->step << " / rinse " << d->rinseSubState
                                    << ": a tool follows no finger at " << where;
        ASSERT_TRUE(locks_.tick(d->touchLock != 0 && d->step != 26)) << "the lock never lets go at " << where;
    }

    // No tool's looping sound plays while its tool lies on its tray.
    void checkLoops(Dentist_dorvel* d, const std::string& where) {
        for (const LiveSound& s : AudioEngine::sounds()) {
            if (!s.loop || s.state != AudioState::Playing) continue;
            bool held = true;
            if (s.file == "dentistDrill1.mp3") held = d->step == 10;
            if (s.file == "shower (1).mp3") held = d->step == 16 || d->rinseSubState == 2;
            if (s.file == "Dentist-drill-noise.mp3") held = d->step == 24;
            if (s.file == "hammer 5.mp3") held = lastStrike_ >= 0 && dentistFrames_ - lastStrike_ <= kHammerFrames;
            ASSERT_TRUE(held) << s.file << " plays at step " << d->step << ", " << where;
        }
    }

    void settle() {
        child_.settle([this] { return inDentist(); }, [this] { return inDentist() ? coin_Dentist : nullptr; });
    }

    void startAt(Start s) {
        switch (s) {
            case Start::WaitingView: waitFor([this] { return dentist()->touchLock == 0; }, "the first tap"); break;
            case Start::BitGripped: gripBit(waitingAt(1)); break;
            case Start::Freshener: waitingAt(5); break;
            case Start::Drill: waitingAt(9); break;
            case Start::RinsePass: waitingAt(100, 1); break;
            case Start::Toothbrush: waitingAt(13); break;
            case Start::KnockOut: {
                Dentist_dorvel* d = waitingAt(19);
                down(centreOf(d->hammerThumb));
                move(fingerFor(d->badTeeth[1], {-32, 10}));
                up(centreOf(d->badTeeth[1]));
                break;
            }
            case Start::NewTeeth: waitingAt(21); break;
            case Start::Roller: waitingAt(23); break;
        }
    }

    void playToTheEnd() {
        for (int guard = 0; guard < 30 && !HasFailure() && inDentist(); ++guard) {
            settle();
            if (HasFailure() || !inDentist()) return;
            Dentist_dorvel* d = dentist();
            if (d->step == 26) {
                player.tapNextButton();
                return;
            }
            player.playStage();
        }
    }

    ChildMonkey child_{*this, 3};
    StepFlagWatch<Dentist_dorvel> flags_{dentistFlagRules()};
    LockWatch locks_{kLockFrames};
    Dentist_dorvel* last_ = nullptr;
    int lastStep_ = 0;
    int lastStrike_ = -1;
    int dentistFrames_ = 0;
};

}  // namespace

TEST_P(DentistMonkeyTest, AChildWithATabletCanStillFinishTheTreatment) {
    const Row row = GetParam();
    child_.seed(row.seed);
    child_.watch(row.seed, [this](const std::string& where) { check(where); });
    openDentist(1 + static_cast<int>(row.seed % 4));
    startAt(row.chaosFrom);
    ASSERT_FALSE(HasFailure());

    const bool played = child_.playSpells(
        monkeyFrames(row.frames), [this] { return inDentist(); }, [this] { return somewhere(); },
        [this] {
            settle();
            if (inDentist() && dentist()->step != 26) player.playStage();
        });
    if (!played) return;

    playToTheEnd();
    EXPECT_EQ(screenName(), "loading_screen_complete");
    EXPECT_EQ(LEVELNO, 6);
}

INSTANTIATE_TEST_SUITE_P(Seeds, DentistMonkeyTest,
                         ::testing::Values(Row{1, Start::WaitingView, 3000}, Row{2, Start::BitGripped, 3000},
                                           Row{3, Start::Freshener, 3000}, Row{4, Start::Drill, 3000},
                                           Row{5, Start::RinsePass, 3000}, Row{6, Start::Toothbrush, 3000},
                                           Row{7, Start::KnockOut, 3000}, Row{8, Start::NewTeeth, 3000},
                                           Row{9, Start::Roller, 3000}),
                         [](const ::testing::TestParamInfo<Row>& info) {
                             std::string name = "seed";
                             name += std::to_string(info.param.seed);
                             return name;
                         });
