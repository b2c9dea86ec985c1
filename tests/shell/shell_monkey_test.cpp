// A child with a tablet in the shell: random taps and drags with one or two fingers all over the
// menu, the puppy picker, the activity list, the pickers, the exit pop-up and the
// between-activities screen, with stand-in activities that carry the top bar and end at random.
// Each frame checks that every switch was one accepted pick, counted once.
#include "tests/shell/shell_fixture.h"

#include "engine/director.h"
#include "engine/ref.h"
#include "engine/storage.h"
#include "shell/Main_Screen.h"
#include "shell/UnLockNewLevelScreen.h"
#include "shell/loading_screen_complete.h"
#include "tests/support/bar_activity.h"
#include "tests/support/child_monkey.h"

#include <array>

using namespace engine;

namespace {

enum class Start { MainMenu, UnlockScreen, Activity };

struct Row {
    unsigned seed;
    Start start;
    bool locks;  // the ad SDK has reported a rewarded video, so lock badges show
    int frames;
    friend void PrintTo(const Row& r, std::ostream* os) { *os << "seed " << r.seed; }
};

// A pick counted while its switch is still on its way lands within half a second.
constexpr int kPickToSwitchFrames = 45;

class ShellMonkeyTest : public ShellTest, public ::testing::WithParamInterface<Row> {
protected:
    void SetUp() override {
        ShellTest::SetUp();
        for (int n = 1; n <= 10; ++n)
            setActivityFactoryForTests(n, [this, n] {
                ++built_;
                return BarActivity::createScene(n);
            });
    }

    void TearDown() override {
        lastActivity_ = nullptr;
        ShellTest::TearDown();
    }

    int pick(int n) { return child_.pick(n); }
    bool chance(double p) { return child_.chance(p); }
    float within(float lo, float hi) { return child_.within(lo, hi); }

    static int stored(int n) { return UserDefault::getInstance()->getIntegerForKey("LevelPlay" + std::to_string(n)); }

    // Mostly at something the screen shows, else anywhere on the window, now and then past it.
    Vec2 somewhere() {
        // The child mostly waits for the between-activities bar, then races its end along the strip.
        if (auto* loading = screen<loading_screen_complete>()) {
            if (loading->progressBar->getPercentage() < 90 && chance(0.95)) return {within(0, 768), within(300, 1024)};
            if (chance(0.5)) return {within(0, 768), within(20, 220)};
        }
        // In an activity the child plays below the bar until the end brings Next in.
        if (auto* activity = screen<BarActivity>())
            if (activity->bar->nextButton->getPositionY() < 0 && chance(0.9)) return {within(0, 768), within(0, 900)};
        const int kind = pick(10);
        if (kind < 5) return aimed() + Vec2{within(-15, 15), within(-15, 15)};
        if (kind < 9) return {within(0, 768), within(0, 1024)};
        return {within(-100, 868), within(-100, 1124)};
    }

    // The centre of a node the screen shows, or now and then of one parked far outside it.
    Vec2 aimed() {
        const bool parked = chance(0.05);
        const std::vector<Node*> shown = findAll([parked](Node* n) {
            if (!visibleInTree(n) || n->getContentSize().width <= 0) return false;
            const Size& s = n->getContentSize();
            const Vec2 c = n->convertToWorldSpace({s.width / 2, s.height / 2});
            return (c.x >= 0 && c.x <= 768 && c.y >= 0 && c.y <= 1024) != parked;
        });
        if (shown.empty()) return {384, 512};
        const Node* n = shown[static_cast<std::size_t>(pick(static_cast<int>(shown.size())))];
        const Size& s = n->getContentSize();
        return n->convertToWorldSpace({s.width / 2, s.height / 2});
    }

    // One frame of the child's touches with fingers 0 and 1, queued before the frame runs.
    void chaosFrame() {
        if (dragsTheStripAsTheBarEnds()) {
            step();
            return;
        }
        const int roll = pick(100);
        const int id = pick(2);
        const ChildMonkey::Finger& f = child_.finger(id);
        if (roll < 25) {
        } else if (roll < 45) {
            if (!f.down) {
                child_.fingerDown(id, somewhere());
                if (chance(0.4)) child_.fingerUp(id, f.at);
            }
        } else if (roll < 70) {
            if (f.down) {
                const int moves = chance(0.3) ? 2 + pick(20) : 1;
                const Vec2 goal = chance(0.5) ? somewhere() : f.at + Vec2{within(-60, 60), within(-60, 60)};
                for (int k = 1; k <= moves; ++k)
                    child_.fingerMove(id, f.at + (goal - f.at) * (static_cast<float>(k) / static_cast<float>(moves)));
            }
        } else if (roll < 85) {
            if (f.down) child_.fingerUp(id, chance(0.6) ? f.at : somewhere());
        } else if (roll < 88) {
            if (f.down) child_.fingerUp(id, f.at, true);
        } else {
            // Both fingers tap at once.
            for (int k = 0; k < 2; ++k) {
                if (child_.finger(k).down) continue;
                child_.fingerDown(k, somewhere());
                child_.fingerUp(k, child_.finger(k).at);
            }
        }
        endActivityNowAndThen();
        step();
    }

    // On some between-activities screens the child waits, then keeps dragging the strip to and
    // fro while the bar comes to its end and opens the next activity.
    bool dragsTheStripAsTheBarEnds() {
        auto* loading = screen<loading_screen_complete>();
        if (!loading) return false;
        if (newLoadingScreen_) {
            newLoadingScreen_ = false;
            stripDragger_ = chance(0.4);
            if (stripDragger_)
                for (int id = 0; id < 2; ++id)
                    if (child_.finger(id).down) child_.fingerUp(id, child_.finger(id).at);
        }
        if (!stripDragger_) return false;
        if (loading->progressBar->getPercentage() < 97) return true;
        const ChildMonkey::Finger& f = child_.finger(0);
        if (!f.down) {
            child_.fingerDown(0, {within(100, 668), 120});
            return true;
        }
        if (f.at.x + stripStep_ < 50 || f.at.x + stripStep_ > 718) stripStep_ = -stripStep_;
        child_.fingerMove(0, f.at + Vec2{stripStep_, 0});
        return true;
    }

    // A stand-in activity comes to its end after a while, and its Next comes in.
    void endActivityNowAndThen() {
        auto* activity = screen<BarActivity>();
        if (!activity || activity->bar->nextButton->getPositionY() > 0 || !chance(1.0 / 60)) return;
        if (activity->bar->nextButton->getNumberOfRunningActions() == 0) activity->reveal();
    }

    void check() {
        const std::string where = "frame " + std::to_string(frames_) + " of seed " + std::to_string(GetParam().seed);
        if (director()->hasEnded()) {
            if (!ended_) {
                ended_ = true;
                EXPECT_EQ(lastStack_, 1u) << "the run ended with a scene beneath, " << where;
                EXPECT_TRUE(lastScreen_ == "UnLockNewLevelScreen" || lastScreen_ == "GamePlayScreenScroll")
                    << "the run ended from " << lastScreen_ << ", " << where;
            }
            return;
        }
        EXPECT_LE(director()->getSceneCount(), 2u) << where;
        EXPECT_GE(LEVELNO, 0) << where;
        EXPECT_LE(LEVELNO, 10) << where;

        // An activity shown again when a pushed screen pops is no new switch; the last one is
        // held so that no new scene can come at its address.
        if (auto* activity = screen<BarActivity>(); activity && scene() != lastActivity_.get()) {
            ++switches_[static_cast<std::size_t>(activity->number)];
            EXPECT_EQ(activity->number, LEVELNO) << "the switch opened another activity than LEVELNO, " << where;
            lastActivity_ = scene();
        }
        int switched = 0;
        int counted = 0;
        for (int n = 1; n <= 10; ++n) {
            const int extra = stored(n) - switches_[static_cast<std::size_t>(n)];
            EXPECT_TRUE(extra == 0 || extra == 1) << "activity " << n << " counted " << stored(n) << " for "
                                                  << switches_[static_cast<std::size_t>(n)] << " switches, " << where;
            switched += switches_[static_cast<std::size_t>(n)];
            counted += stored(n);
        }
        EXPECT_EQ(built_, switched) << "an activity was built that never ran, " << where;
        EXPECT_LE(counted - switched, 1) << where;
        pendingFrames_ = counted > switched ? pendingFrames_ + 1 : 0;
        EXPECT_LT(pendingFrames_, kPickToSwitchFrames) << "a pick was counted but its switch never came, " << where;
        if (counted == 0) {
            EXPECT_EQ(LEVELNO, 0) << "LEVELNO set before any pick, " << where;
        } else {
            EXPECT_GE(LEVELNO, 1) << where;
        }
        if (auto* activity = screen<BarActivity>()) {
            EXPECT_EQ(LEVELNO, activity->number) << "LEVELNO moved under a running activity, " << where;
        }

        if (screenName() == "loading_screen_complete" && lastScreen_ != screenName()) newLoadingScreen_ = true;
        lastStack_ = director()->getSceneCount();
        lastScreen_ = screenName();
    }

    void start(const Row& row) {
        LockManage = row.locks;
        switch (row.start) {
            case Start::MainMenu: show(Main_Screen::createScene()); break;
            case Start::UnlockScreen: show(UnLockNewLevelScreen::createScene()); break;
            case Start::Activity:
                // As if it had been chosen from the list.
                LEVELNO = 1 + static_cast<int>(row.seed % 10);
                UserDefault::getInstance()->setIntegerForKey("LevelPlay" + std::to_string(LEVELNO), 1);
                ++built_;
                show(BarActivity::createScene(LEVELNO));
                ++switches_[static_cast<std::size_t>(LEVELNO)];
                lastActivity_ = scene();
                break;
        }
        lastStack_ = director()->getSceneCount();
        lastScreen_ = screenName();
        director()->addFrameEndHook([this] {
            ++frames_;
            if (!HasFailure()) check();
        });
    }

    ChildMonkey child_{*this, 2};
    std::array<int, 11> switches_{};
    int built_ = 0;
    int frames_ = 0;
    int pendingFrames_ = 0;
    bool ended_ = false;
    RefPtr<Scene> lastActivity_;
    std::size_t lastStack_ = 0;
    std::string lastScreen_;
    bool newLoadingScreen_ = false;
    bool stripDragger_ = false;
    float stripStep_ = 25;
};

}  // namespace

TEST_P(ShellMonkeyTest, EverySwitchIsOneAcceptedPickCountedOnce) {
    const Row row = GetParam();
    child_.seed(row.seed);
    start(row);
    const int frames = monkeyFrames(row.frames);
    while (frames_ < frames && !director()->hasEnded() && !HasFailure()) chaosFrame();
    if (director()->hasEnded()) return;

    for (int id = 0; id < 2; ++id)
        if (child_.finger(id).down) child_.fingerUp(id, child_.finger(id).at);
    advance(1);
    int counted = 0;
    for (int n = 1; n <= 10; ++n) counted += stored(n);
    int switched = 0;
    for (int n = 1; n <= 10; ++n) switched += switches_[static_cast<std::size_t>(n)];
    EXPECT_EQ(counted, switched);
    if (row.start != Start::UnlockScreen) {
        EXPECT_GT(switched, 1) << "the child never got far";
    }
}

INSTANTIATE_TEST_SUITE_P(Seeds, ShellMonkeyTest,
                         ::testing::Values(Row{1, Start::MainMenu, false, 4000}, Row{2, Start::MainMenu, true, 4000},
                                           Row{3, Start::MainMenu, false, 4000}, Row{4, Start::Activity, false, 4000},
                                           Row{5, Start::Activity, true, 4000},
                                           // Once found a strip pick released in the frame of a touch on
                                           // Yes or No: counted, though the pop-up left before its switch.
                                           Row{6, Start::Activity, false, 4000},
                                           Row{7, Start::UnlockScreen, false, 4000},
                                           Row{8, Start::UnlockScreen, true, 4000}),
                         [](const ::testing::TestParamInfo<Row>& info) {
                             return "seed" + std::to_string(info.param.seed);
                         });
