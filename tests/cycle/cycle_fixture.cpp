/*
 * Drives the booted game through its activities and records what each one leaves behind.
 * bootToTheBath goes from the app's entry to the first bath, and playRound then calls playActivity
 * for each number that has a player. That call waits for the screen, hands control to the player
 * from the table, and waits for the between-activities screen. An empty table entry both skips an
 * activity and makes the strip icon of a later one be tapped. The recorded screens, depths and
 * loops pile up over the rounds of one test.
 */
#include "tests/cycle/cycle_fixture.h"

#include "app/AppEntry.h"
#include "app/GameApplication.h"
#include "app/GameGlobals.h"
#include "engine/action_manager.h"
#include "engine/audio.h"
#include "engine/event_dispatcher.h"
#include "engine/jni.h"
#include "engine/scheduler.h"
#include "engine/ui_button.h"
#include "engine/ui_scroll_view.h"
#include "shell/LoadingHandover.h"
#include "shell/loading_screen_complete.h"
#include "tests/bath/bath_player.h"
#include "tests/colouring/colouring_player.h"
#include "tests/dentist/dentist_player.h"
#include "tests/dressup/dressup_player.h"
#include "tests/garden/garden_player.h"
#include "tests/grooming/grooming_player.h"
#include "tests/kitchen/kitchen_player.h"
#include "tests/nailsalon/nailsalon_player.h"
#include "tests/roomdecor/roomdecor_player.h"
#include "tests/support/activity_list.h"
#include "tests/support/activity_names.h"
#include "tests/support/java_half.h"
#include "tests/washroom/washroom_player.h"

#include <array>
#include <functional>
#include <ostream>

using namespace engine;

namespace {

// Each activity's player by number; an empty entry is an activity not in the game yet.
const std::array<std::function<void(ActivityTest&)>, 11>& players() {
    // Entry 0 is empty so that an activity's number is its index. The table is built on the first
    // call and lives on, so the returned reference stays valid.
    static const std::array<std::function<void(ActivityTest&)>, 11> table = {{
        {},
        [](ActivityTest& g) { playBath(g); },
        [](ActivityTest& g) { playKitchen(g); },
        [](ActivityTest& g) { playGarden(g); },
        [](ActivityTest& g) { colouring::playColouring(g); },
        [](ActivityTest& g) { playDentist(g); },
        [](ActivityTest& g) { dressup::playDressup(g); },
        [](ActivityTest& g) { playGrooming(g); },
        [](ActivityTest& g) { playNailSalon(g); },
        [](ActivityTest& g) { playWashroom(g); },
        [](ActivityTest& g) { playRoomDecoration(g); },
    }};
    return table;
}

int after(int n) { return n == 10 ? 1 : n + 1; }

}  // namespace

std::ostream& operator<<(std::ostream& os, const EngineCounts& c) {
    return os << "nodes " << c.nodes << ", actions " << c.actions << ", timers " << c.timers << ", listeners "
              << c.listeners << ", sounds " << c.sounds << ", effects " << c.effects;
}

// The range is tested before the table is read, so 0 or 11 gives false instead of an index out of
// bounds.
bool CycleTest::inGame(int n) { return n >= 1 && n <= 10 && static_cast<bool>(players()[static_cast<std::size_t>(n)]); }

std::string CycleTest::screenClassOf(int n) { return activityScreenClass(n); }

void CycleTest::SetUp() {
    ActivityTest::SetUp();
    ASSERT_TRUE(testsupport::JavaHalf::start());
    testsupport::JavaHalf::reset();
}

// The handover's pointers are cleared before the base tears the engine down, so none is carried
// into the next test.
void CycleTest::TearDown() {
    LoadingHandover::setMainMenu(nullptr);
    LoadingHandover::setUnlockNewLevel(nullptr);
    ActivityTest::TearDown();
}

bool CycleTest::waitForScreen(const std::string& name, double seconds) {
    return waitFor([this, &name] { return screenName() == name; }, name, seconds);
}

// Adding 0.5 rounds to the nearest whole frame: 9 seconds are 540 frames.
void CycleTest::bootFrames(double seconds) {
    // The Java half hears the game time of every frame before it runs, as the runner tells it.
    for (int i = 0; i < static_cast<int>(seconds * 60 + 0.5); ++i) {
        // The count is of frames already run, so one is added to give the time of the frame about
        // to run.
        const double t = static_cast<double>(director()->getFrameCount() + 1) * Director::kFrameSeconds;
        Jni::callStaticVoid(testsupport::StandInsClass, "setGameTime", "(D)V", t);
        step();
    }
}

// A failed ASSERT leaves only this function, so a caller has to check for a failure before it
// plays on.
void CycleTest::bootToTheBath() {
    puppycare_android_app_init(Jni::env());
    auto* app = static_cast<GameApplication*>(Application::getInstance());
    ASSERT_NE(app, nullptr);
    app->initGLContextAttrs();
    director()->setOpenGLView(GLView::createWithFrameSize("Fenwyth", Size(1080, 1920)));
    ASSERT_TRUE(app->applicationDidFinishLaunching());
    bootFrames(9);
    ASSERT_TRUE(waitForScreen("Main_Screen", 20));
    advance(0.5);
    tap(656, 327);
    ASSERT_TRUE(waitForScreen("CharacterSelection_Screen"));
    advance(1);
    tap(200, 650);
    // Confirms that the tap landed on puppy 1 before the walk goes on to the activity list.
    ASSERT_EQ(which_selected, 1);
    ASSERT_TRUE(waitForScreen("LevelScreenScroll"));
    testsupport::tapActivityIcon(*this, 1);
    ASSERT_TRUE(waitForScreen("bath_view"));
}

EngineCounts CycleTest::counts() const {
    EngineCounts c;
    c.nodes = Node::liveCount();
    c.actions = director()->getActionManager()->getNumberOfRunningActions();
    c.timers = director()->getScheduler()->timerCount();
    c.listeners = director()->getEventDispatcher()->listenerCount();
    c.sounds = AudioEngine::sounds().size();
    c.effects = EffectPlayer::getInstance()->effects().size();
    return c;
}

// The music is left out by its file name among AudioEngine's sounds only. A looping effect is
// always reported.
std::vector<std::string> CycleTest::loopsLeft() const {
    std::vector<std::string> loops;
    for (const LiveSound& s : AudioEngine::sounds())
        if (s.loop && s.file != "new_bg_sound.mp3") loops.push_back(s.file);
    for (const LiveSound& s : EffectPlayer::getInstance()->effects())
        if (s.loop) loops.push_back(s.file);
    return loops;
}

void CycleTest::tapStripIcon(int n) {
    auto* between = screen<loading_screen_complete>();
    if (!between) {
        ADD_FAILURE() << "no between-activities screen to pass activity " << n << " over from";
        return;
    }
    ui::Button* icon = between->levelButtons[static_cast<std::size_t>(n - 1)];
    // The centre is read again on each try because a drag moves the strip. An icon at x 900 is
    // beyond 688, so the drag runs left from 384 to 84; one at 80 or less is pulled right. After
    // eight tries the icon is tapped wherever it stands.
    for (int tries = 0; tries < 8; ++tries) {
        const Vec2 at = centreOf(icon);
        if (at.x > 80 && at.x < 688) break;
        const float dx = at.x >= 688 ? -300.f : 300.f;
        drag({384, at.y}, {384 + dx, at.y}, 15);
        advance(0.5);
    }
    tapAt(centreOf(icon));
}

bool CycleTest::playActivity(int n) {
    const std::string name = screenClassOf(n);
    if (!waitForScreen(name)) return false;
    screens.push_back(name);
    stackDepths.push_back(director()->getSceneCount());
    // Activity n must be in the game, since calling an empty std::function throws.
    players()[static_cast<std::size_t>(n)](*this);
    // HasFailure looks at the whole test so far, so a wrong LEVELNO, which is only noted below,
    // stops the round after the next player has run.
    if (::testing::Test::HasFailure()) return false;
    if (!waitForScreen("loading_screen_complete")) return false;
    screens.push_back("loading_screen_complete");
    for (const std::string& loop : loopsLeft()) leftLoops.push_back(name + ": " + loop);
    EXPECT_EQ(LEVELNO, after(n)) << "after activity " << n;
    // If 4 had no player, activity 3 would lead to 4, the loop would move on to 5, and icon 5
    // would be tapped. When the following activity is in the game, no tap is made.
    int next = after(n);
    while (!inGame(next)) next = after(next);
    if (next != after(n)) tapStripIcon(next);
    return true;
}

bool CycleTest::playRound() {
    for (int n = 1; n <= 10; ++n) {
        if (!inGame(n)) continue;
        if (!playActivity(n)) return false;
    }
    return waitForScreen("bath_view");
}
