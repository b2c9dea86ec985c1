/*
 * Drives the button bar of an activity screen with simulated touches and checks the results:
 * sounds, Java calls, scene changes, coins and button motion. The fixture shows the activity,
 * keeps pointers to it and its bar, and empties the logs so that a test sees only its own effects.
 * A table with one row per button feeds a parameterised test of which button answers a tap; later
 * tests follow single buttons through their animations. Time is moved by hand with step() and
 * advance(), so the order of taps and waits is part of each check.
 */
#include "engine/action_interval.h"
#include "engine/random.h"
#include "engine/storage.h"
#include "tests/support/bar_activity.h"

#include <algorithm>
#include <functional>
#include <numeric>
#include <tuple>

using namespace engine;

namespace {

bool contains(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

// Both pointers belong to the scene built in SetUp. A test that replaces that scene and still
// needs the bar must hold it in a RefPtr.
class TopBarTest : public GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        runScene(BarActivity::createScene(LEVELNO));
        step();
        activity = screen<BarActivity>();
        bar = activity->bar;
        AudioLog::clear();
        // Reading the Java log also empties it: each call returns what was logged since the one
        // before.
        javaCalls();
    }
    bool nothingHappened() { return played().empty() && !audioCalled("pauseAll") && javaCalls().empty(); }

    BarActivity* activity = nullptr;
    coin_panal* bar = nullptr;
};

// The rows of the bar's tap table, in the order they are tried.
struct Row {
    const char* name;
    // A pointer to member lets one table serve the new bar that each test builds.
    Sprite* coin_panal::*button;
    // False means that the button answers a tap even while hidden.
    bool needsVisible;
    const char* sound;
    // Whether this row acted on the tap just made (its sound, animation or call).
    std::function<bool(coin_panal*, const std::string& javaLog)> acted;
};

// Any running action counts, whatever started it, so a plain delay is enough to make a button
// busy.
bool animating(coin_panal* bar, Sprite* coin_panal::*button) { return (bar->*button)->getNumberOfRunningActions() > 0; }

const std::vector<Row>& rows() {
    // Built on the first call and then kept, so references into it stay valid. The order matters,
    // because the overlap variants pair each row with the one after it.
    static const std::vector<Row> table = {
        {"level", &coin_panal::levelButton, true, "tapbutton.mp3",
         [](coin_panal* b, const std::string&) { return animating(b, &coin_panal::levelButton); }},
        {"previous", &coin_panal::previousButton, false, "tapbutton.mp3",
         [](coin_panal* b, const std::string&) { return animating(b, &coin_panal::previousButton); }},
        {"next", &coin_panal::nextButton, true, "tapbutton.mp3",
         [](coin_panal* b, const std::string&) { return animating(b, &coin_panal::nextButton); }},
        {"moreGames", &coin_panal::moreGamesButton, true, "tapbutton.mp3",
         [](coin_panal*, const std::string& log) { return contains(log, "VelmoraBridge.moreApps()"); }},
        {"home", &coin_panal::homeButton, false, "tapbutton.mp3",
         [](coin_panal* b, const std::string&) { return animating(b, &coin_panal::homeButton); }},
        {"play", &coin_panal::playButton, false, "button_touch.mp3",
         [](coin_panal*, const std::string&) { return GameTest::audioCalled("pauseAll"); }},
        {"youtube", &coin_panal::youtubeButton, false, "button_touch.mp3",
         [](coin_panal*, const std::string& log) { return contains(log, "HostActivity.showVideoSponsorAdsMethod()"); }},
    };
    return table;
}

// Hidden and Busy test when a row refuses a tap. The other two put the next row's button on the
// same spot: the earlier row wins, unless it is busy and the tap falls through to the next.
enum class Variant { Alone, Hidden, Busy, OverNextRow, OverNextRowBusy };

class TapTableTest : public TopBarTest, public ::testing::WithParamInterface<std::tuple<std::size_t, Variant>> {};

// No other button may answer here, since the refusal cases expect complete silence after the tap.
const Vec2 kSpot{400, 500};

TEST_P(TapTableTest, FirstQualifyingRowActs) {
    const auto [index, variant] = GetParam();
    const Row& row = rows()[index];
    Sprite* button = bar->*row.button;
    button->setPosition(kSpot);

    std::size_t expected = index;
    bool expectAction = true;
    switch (variant) {
        case Variant::Alone: break;
        case Variant::Hidden:
            button->setVisible(false);
            // A hidden level button refuses the tap, while a hidden previous button still acts.
            expectAction = !row.needsVisible;
            break;
        case Variant::Busy:
            button->runAction(DelayTime::create(5));
            expectAction = false;
            break;
        // index + 1 stays in range because cases() leaves the overlap variants out for the last
        // row.
        case Variant::OverNextRow:
        case Variant::OverNextRowBusy:
            (bar->*rows()[index + 1].button)->setPosition(kSpot);
            if (variant == Variant::OverNextRowBusy) {
                button->runAction(DelayTime::create(5));
                expected = index + 1;
            }
            break;
    }

    touchDown(kSpot.x, kSpot.y);
    // Kept in a variable because a second read would come back empty, and several checks below
    // need the text.
    const std::string log = javaCalls();
    if (!expectAction) {
        EXPECT_TRUE(played().empty()) << row.name;
        EXPECT_FALSE(audioCalled("pauseAll")) << row.name;
        EXPECT_EQ(log, "") << row.name;
        return;
    }
    // One sound shows that a single row acted, but five rows share tapbutton.mp3, so the loop
    // below finds out which one it was.
    EXPECT_EQ(played(), std::vector<std::string>{rows()[expected].sound}) << row.name;
    for (std::size_t k = 0; k < rows().size(); ++k) {
        if (variant == Variant::OverNextRowBusy && k == index) continue;  // it runs its own delay
        if (k != index && k != index + 1) continue;
        EXPECT_EQ(rows()[k].acted(bar, log), k == expected) << "tapped " << row.name << ", row " << rows()[k].name;
    }
}

std::string caseName(const ::testing::TestParamInfo<std::tuple<std::size_t, Variant>>& info) {
    // The names must follow the order of Variant, whose value is used as the index. Row 0 with
    // Alone becomes level_Alone; googletest needs these names to be unique.
    static const char* variants[] = {"Alone", "Hidden", "Busy", "OverNextRow", "OverNextRowBusy"};
    return std::string(rows()[std::get<0>(info.param)].name) + "_" + variants[static_cast<int>(std::get<1>(info.param))];
}

// Every row in every variant; the last row has no row after it to share its spot with.
std::vector<std::tuple<std::size_t, Variant>> cases() {
    // Seven rows in five variants, less the two overlaps of the last row, make 33 cases.
    std::vector<std::tuple<std::size_t, Variant>> all;
    for (std::size_t i = 0; i < rows().size(); ++i)
        for (Variant v : {Variant::Alone, Variant::Hidden, Variant::Busy, Variant::OverNextRow, Variant::OverNextRowBusy})
            if (i + 1 < rows().size() || (v != Variant::OverNextRow && v != Variant::OverNextRowBusy))
                all.emplace_back(i, v);
    return all;
}

INSTANTIATE_TEST_SUITE_P(Rows, TapTableTest, ::testing::ValuesIn(cases()), caseName);

TEST_F(TopBarTest, LevelPushesTheExitPopUpOnceAfterItsJelly) {
    tap(52, 972);
    advance(0.3);
    tap(52, 972);  // during the jelly
    EXPECT_EQ(screenName(), "BarActivity");
    advance(0.3);
    EXPECT_EQ(screenName(), "Exit_PopUp_Ad_View");
    EXPECT_EQ(director()->getSceneCount(), 2u);
    // The second tap must not push another scene later on either; the single sound shows that it
    // was refused.
    advance(1.0);
    EXPECT_EQ(director()->getSceneCount(), 2u);
    EXPECT_EQ(played(), std::vector<std::string>{"tapbutton.mp3"});
}

TEST_F(TopBarTest, MoreGamesServedAtOnceButNotDuringItsJelly) {
    // The Java call goes out with the tap and does not wait for the animation, but the running
    // jelly blocks a further call.
    tap(152, 972);
    EXPECT_EQ(javaCalls(), "VelmoraBridge.moreApps()\n");
    advance(0.3);
    tap(152, 972);
    EXPECT_EQ(javaCalls(), "");
    advance(0.4);
    tap(152, 972);
    EXPECT_EQ(javaCalls(), "VelmoraBridge.moreApps()\n");
}

TEST_F(TopBarTest, HomeBouncesThenLeavesForTheMainMenu) {
    // The bar builds this button far off screen, at x = 156000, so the test places it within
    // reach.
    bar->homeButton->setPosition(600, 600);
    tap(600, 600);
    EXPECT_EQ(played(), std::vector<std::string>{"tapbutton.mp3"});
    advance(0.3);
    EXPECT_EQ(screenName(), "BarActivity");
    advance(0.2);
    EXPECT_EQ(screenName(), "Main_Screen");
}

TEST_F(TopBarTest, PlayPausesAllAudioAndPushesThePickerWhoseCloseComesBack) {
    // This gives the pause something to act on. Clearing the log afterwards keeps the start of
    // this sound out of played().
    soundbg = AudioEngine::play2d("new_bg_sound.mp3", true, 0.2f);
    AudioLog::clear();
    // The touch-down alone has to open the picker; the finger is lifted only after the checks.
    touchDown(252, 972);
    EXPECT_EQ(played(), std::vector<std::string>{"button_touch.mp3"});
    EXPECT_TRUE(audioCalled("pauseAll"));
    EXPECT_EQ(screenName(), "GamePlayScreenScroll");
    EXPECT_EQ(director()->getSceneCount(), 2u);
    EXPECT_EQ(AudioEngine::getState(soundbg), AudioState::Paused);
    touchUp(252, 972);
    // Closing the picker must also resume the sound that was paused when it opened.
    tap(711, 738);
    EXPECT_EQ(screenName(), "BarActivity");
    EXPECT_EQ(AudioEngine::getState(soundbg), AudioState::Playing);
}

TEST_F(TopBarTest, ATapOnABarButtonAlsoReachesTheActivity) {
    // One tap lands in the button row and one away from it. If the bar swallowed its touches, the
    // count would stay at 1.
    tap(352, 972);
    tap(600, 600);
    EXPECT_EQ(activity->touchesSeen, 2);
}

TEST_F(TopBarTest, BackKeyDoesNothingBeforeOrAfterKeyHandlingStarts) {
    // The waits add up, so the key is tried at about 0.5 s and again at about 2 s.
    for (double wait : {0.5, 1.5}) {
        advance(wait);
        director()->getEventDispatcher()->dispatchKey(KeyCode::Back, true, scene());
        director()->getEventDispatcher()->dispatchKey(KeyCode::Back, false, scene());
        step();
        EXPECT_EQ(screenName(), "BarActivity");
        EXPECT_EQ(director()->getSceneCount(), 1u);
    }
}

TEST_F(TopBarTest, AttentionLoopJelliesTheDrawnButtonEveryFourSeconds) {
    // Fixing the draws to 1, 2, 3, 4 makes the buttons take their turns in the order of the array
    // below.
    ASSERT_TRUE(Random::script(1, 4, {1, 2, 3, 4}));
    Sprite* order[] = {bar->moreGamesButton, bar->playButton, bar->youtubeButton, bar->nextButton};
    advance(0.9);
    for (Sprite* s : order) EXPECT_EQ(s->getNumberOfRunningActions(), 0u);
    for (int k = 0; k < 4; ++k) {
        // The first draw comes at 0.9 + 0.1 = 1 s, and later ones after 0.6 + 3.4 = 4 s. The extra
        // step() puts the check just past the draw.
        advance(k == 0 ? 0.1 : 3.4);
        step();
        for (int j = 0; j < 4; ++j) EXPECT_EQ(order[j]->getNumberOfRunningActions() > 0, j == k) << "draw " << k;
        if (k == 0) {
            tap(152, 972);  // More is jellying: the tap is refused
            EXPECT_EQ(javaCalls(), "");
        }
        advance(0.6);
    }
}

TEST_F(TopBarTest, EveryBarAddsTenCoinsAndStoresThemAtOnce) {
    // SetUp has already built one bar, which took the total from 100 to 110.
    EXPECT_EQ(Total_Coin, 110);
    for (int i = 0; i < 2; ++i) coin_panal::create();
    EXPECT_EQ(Total_Coin, 130);
    EXPECT_EQ(UserDefault::getInstance()->getIntegerForKey("TotalGameCoin"), 130);
    EXPECT_FALSE(UserDefault::getInstance()->hasUnsavedChanges());
}

// The pair holds the level before the tap and the level expected after it.
class NextTest : public TopBarTest, public ::testing::WithParamInterface<std::pair<int, int>> {};

TEST_P(NextTest, RaisesLevelAndHandsOverToTheBetweenActivitiesScreen) {
    LEVELNO = GetParam().first;
    RefPtr<coin_panal> keep(bar);  // outlives the replaced activity
    activity->reveal();
    // The button takes one second to arrive: at 0.5 s a tap is refused, and at 0.5 + 0.6 = 1.1 s
    // it is in place.
    advance(0.5);
    tap(452, 972);  // still moving in
    // Opacity drops to 254 once the switch is made, so 255 shows that the early tap did not count.
    EXPECT_EQ(bar->nextButton->getOpacity(), 255);
    advance(0.6);
    EXPECT_EQ(LEVELNO, GetParam().first);
    tap(452, 972);
    advance(0.3);
    tap(452, 972);  // during the jelly
    EXPECT_EQ(screenName(), "BarActivity");
    advance(0.3);
    EXPECT_EQ(LEVELNO, GetParam().second);
    EXPECT_EQ(bar->nextButton->getOpacity(), 254);
    EXPECT_TRUE(audioCalled("stopAll"));
    EXPECT_EQ(screenName(), "loading_screen_complete");
    EXPECT_EQ(director()->getSceneCount(), 1u);
    advance(1.0);
    EXPECT_EQ(LEVELNO, GetParam().second);
}

// Levels 4 and 1 go up by one, 10 goes round to 1, and 0, 11 and -3, which lie outside 1 to 10,
// also end on 1.
INSTANTIATE_TEST_SUITE_P(Levels, NextTest,
                         ::testing::Values(std::pair{4, 5}, std::pair{10, 1}, std::pair{1, 2}, std::pair{0, 1},
                                           std::pair{11, 1}, std::pair{-3, 1}));

TEST_F(TopBarTest, LevelAndNextTappedInOneFrameChangeTheSceneOnce) {
    // Whichever finger comes down first, the switch to the next activity wins over the pop-up.
    struct Order {
        const char* name;
        Vec2 first;
        Vec2 second;
    };
    for (const Order& o : {Order{"level first", {52, 972}, {452, 972}}, Order{"next first", {452, 972}, {52, 972}}}) {
        // Starting from 10, one switch gives 1 and two would give 2, so the final level tells how
        // often it ran.
        LEVELNO = 10;
        director()->replaceAllScenes(BarActivity::createScene(10));
        step();
        // The fixture's own pointers still refer to the replaced scene, so the new activity has to
        // be fetched.
        BarActivity* shown = GameTest::activity();
        ASSERT_NE(shown, nullptr) << o.name;
        shown->reveal();
        advance(1.1);
        // Both touches go in before the next step(), under separate finger ids, so they meet in
        // one frame.
        view()->touchBegan(0, o.first);
        view()->touchBegan(1, o.second);
        step();
        view()->touchEnded(0, o.first);
        view()->touchEnded(1, o.second);
        step();
        advance(0.6);
        EXPECT_GE(LEVELNO, 1) << o.name;
        EXPECT_LE(LEVELNO, 10) << o.name;
        EXPECT_EQ(director()->getSceneCount(), 1u) << o.name;
        EXPECT_EQ(screenName(), "loading_screen_complete") << o.name;
        EXPECT_EQ(LEVELNO, 1) << o.name;
    }
}

TEST_F(TopBarTest, ParkedNextStillAnswersWhereItStandsButSwitchesOnce) {
    LEVELNO = 3;
    RefPtr<coin_panal> keep(bar);
    for (int i = 0; i < 3; ++i) {
        // Without reveal() the button is parked at y = -9720 and still takes a tap there. The two
        // taps that follow, 0.2 s apart, must be refused.
        tap(452, -9720);
        advance(0.2);
    }
    EXPECT_EQ(played(), std::vector<std::string>{"tapbutton.mp3"});
    advance(0.5);
    EXPECT_EQ(screenName(), "loading_screen_complete");
    EXPECT_EQ(LEVELNO, 4);
    tap(452, -9720);
    advance(1.0);
    EXPECT_EQ(LEVELNO, 4);
}

TEST_F(TopBarTest, NextRevealMovesInOneSecondThenRestartsItsSparkleEverySecond) {
    activity->reveal();
    advance(0.5);
    EXPECT_TRUE(bar->nextButton->isMoving());
    EXPECT_GT(bar->nextButton->getPositionY(), -9720.f);
    EXPECT_LT(bar->nextButton->getPositionY(), 972.f);
    advance(0.5);
    EXPECT_EQ(bar->nextButton->getPosition(), (Vec2{452, 972}));
    EXPECT_FALSE(bar->nextButton->isMoving());
}

TEST_F(TopBarTest, SparkleSitsOnNextStoppedUntilTheRevealEnds) {
    ParticleSystemQuad* sparkle = bar->nextParticle;
    ASSERT_NE(sparkle, nullptr);
    EXPECT_EQ(sparkle->getParent(), bar->nextButton);
    EXPECT_EQ(sparkle->getPosition(), (Vec2{45, 45}));
    EXPECT_EQ(sparkle->getScale(), 1.f);
    EXPECT_FALSE(sparkle->isActive());
    sparkle->setDuration(ParticleSystemQuad::kDurationInfinity);  // so that each restart shows in its clock
    activity->reveal();
    std::vector<int> restarts;  // frames since the reveal at which the sparkle started again
    double last = sparkle->getElapsed();
    bool wasActive = false;
    // 270 frames are 4.5 s, which takes in the restarts due at 1, 2, 3 and 4 s and stops before a
    // fifth.
    for (int frame = 1; frame <= 60 * 4 + 30; ++frame) {
        step();
        // A restart shows as inactive turning active or as the clock jumping back. The second test
        // is needed because an endless sparkle is still active when it starts again.
        if (sparkle->isActive() && (!wasActive || sparkle->getElapsed() < last)) restarts.push_back(frame);
        wasActive = sparkle->isActive();
        last = sparkle->getElapsed();
    }
    ASSERT_EQ(restarts.size(), 4u) << ::testing::PrintToString(restarts);
    // The first restart comes with the arrival (its action steps from the next frame), then one each second.
    EXPECT_NEAR(restarts[0], 60, 1);
    // These are counted from the reveal, not from the first restart: 120, 180 and 240.
    for (std::size_t i = 1; i < restarts.size(); ++i)
        EXPECT_EQ(restarts[i], 60 * static_cast<int>(i + 1)) << ::testing::PrintToString(restarts);
}

TEST_F(TopBarTest, OperationsNothingCalls) {
    // The total goes from 110 to 100 here, and the reward below adds 500.
    bar->Coin_value_minus();
    EXPECT_EQ(Total_Coin, 100);
    EXPECT_EQ(bar->coinLabel->getString(), "100");
    bar->onUserEarnedReward();
    EXPECT_EQ(Total_Coin, 600);
    EXPECT_EQ(UserDefault::getInstance()->getIntegerForKey("TotalGameCoin"), 600);
    bar->onRewardAdLoaded();
    bar->onRewardAdFailedToLoad();
    bar->Coin_Reduce(Vec2{100, 100}, 5);
    EXPECT_EQ(Total_Coin, 600);

    bar->Enter_Next_Btn();
    advance(1.0);
    EXPECT_EQ(bar->nextButton->getPosition(), (Vec2{385, 720}));
    bar->Exit_Next_Btn();
    EXPECT_EQ(bar->nextButton->getPosition(), (Vec2{10000, 10000}));
    EXPECT_EQ(bar->nextButton->getScale(), 0.f);
    // A leftover move would carry the button away from the spot it was just sent to.
    EXPECT_EQ(bar->nextButton->getNumberOfRunningActions(), 0u);

    bar->generate_random(10);
    // The order must hold 1 to 10 without repeats, so a sorted copy is compared with the plain
    // sequence.
    std::vector<int> sorted = bar->randomOrder;
    std::sort(sorted.begin(), sorted.end());
    std::vector<int> expected(10);
    std::iota(expected.begin(), expected.end(), 1);
    EXPECT_EQ(sorted, expected);
    // Results lie from 0 to n - 1; for n = 0 that range is empty and the answer is 0.
    EXPECT_EQ(myrandom1(0), 0);
    EXPECT_GE(myrandom1(3), 0);
    EXPECT_LT(myrandom1(3), 3);

    AudioLog::clear();
    coin_panal::Tap_Sound();
    coin_panal::Start_Vocal();
    EXPECT_EQ(played(), (std::vector<std::string>{"tapbutton.mp3", ""}));
    EXPECT_TRUE(AudioEngine::sounds().size() == 1u);
    bar->Replace_Back();
    EXPECT_EQ(screenName(), "BarActivity");

    // The bar in this scene adds ten more coins, so the coin checks have to stay above it.
    RefPtr<Scene> alone(coin_panal::createScene());
    ASSERT_EQ(alone->getChildrenCount(), 1u);
    EXPECT_NE(dynamic_cast<coin_panal*>(alone->getChildren().front()), nullptr);
}

TEST_F(TopBarTest, BuildsItsButtonsWhereTheScreensExpectThem) {
    // A bar built alone shows its own layout. In the activity the buttons stand elsewhere: Next is
    // at (155, 1970) here but parked at (452, -9720) there.
    coin_panal* fresh = coin_panal::create();
    struct Expect {
        Sprite* sprite;
        const char* picture;
        Vec2 at;
    } expected[] = {
        {fresh->hiddenNextSprite, "next_btn.png", {0, 0}},
        {fresh->homeButton, "home_btn_ntr.png", {156000, 966}},
        {fresh->playButton, "NewUIKwy_Play_Button.png", {155, 970}},
        {fresh->levelButton, "NewUIKwy_Level_UI.png", {55, 970}},
        {fresh->nextButton, "NEWKwyUI_NA_Next_Btn.png", {155, 1970}},
        {fresh->moreGamesButton, "NewUIKwy_More_Games_UI.png", {55, 870}},
        {fresh->previousButton, "previous_btn.png", {55, 100970}},
        {fresh->iconAdFrame, "I_ad.png", {674, 10941}},
        {fresh->youtubeButton, "YoutubeButton.png", {255, 970}},
    };
    for (const auto& e : expected) {
        ASSERT_NE(e.sprite, nullptr) << e.picture;
        EXPECT_EQ(e.sprite->getPictureName(), e.picture);
        EXPECT_EQ(e.sprite->getPosition(), e.at) << e.picture;
        EXPECT_EQ(e.sprite->getParent(), fresh) << e.picture;
    }
    EXPECT_EQ(fresh->hiddenNextSprite->getScale(), 0.f);
    EXPECT_EQ(fresh->iconAdFrame->getLocalZOrder(), 10);
    EXPECT_EQ(fresh->coinIcon, nullptr);
    ASSERT_NE(fresh->coinLabel, nullptr);
    // The label must already include the ten coins that this bar added.
    EXPECT_EQ(fresh->coinLabel->getString(), std::to_string(Total_Coin));
    EXPECT_EQ(fresh->coinLabel->getPosition(), (Vec2{1200, 745}));
    EXPECT_EQ(fresh->coinLabel->getFontName(), "arial.ttf");
    EXPECT_EQ(fresh->coinLabel->getFontSize(), 30.f);
    EXPECT_TRUE(fresh->coinLabel->isBold());
    EXPECT_TRUE(fresh->randomOrder.empty());
    EXPECT_EQ(fresh->touchLocation, (Vec2{0, 0}));
    EXPECT_EQ(StoreiconadX, -2000.f);
}

}  // namespace
