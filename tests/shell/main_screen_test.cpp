/*
 * Checks the main menu through what it leaves behind: node positions and scales, the Java call
 * log, the audio log and the screen that is running. A test either builds the scene itself, when
 * the calls made during the build matter, or goes through a helper that throws those calls away,
 * so that only the answer to later input is compared. Time moves only by stepped frames, which
 * lets animations and delays be checked at exact moments. Settings the menu reads while it builds,
 * such as the icon ad answer and the scripted random picks, have to be in place before the scene
 * is created.
 */
#include "tests/shell/shell_fixture.h"

#include "engine/audio.h"
#include "engine/event_dispatcher.h"
#include "engine/random.h"
#include "engine/skeleton.h"
#include "engine/sprite.h"
#include "shell/CharacterSelection_Screen.h"
#include "shell/Main_Screen.h"

using namespace engine;

class MainScreenTest : public ShellTest {
protected:
    // Clears both logs after the build, so a test that starts here sees only what its own input
    // causes. EXPECT is used because gtest's ASSERT macros cannot return from a function that has
    // a result.
    Main_Screen* open() {
        show(Main_Screen::createScene());
        auto* menu = screen<Main_Screen>();
        EXPECT_NE(menu, nullptr);
        clearJavaLog();
        AudioLog::clear();
        return menu;
    }
};

TEST_F(MainScreenTest, BuildsTheMenuWithoutMusicAndHidesTheAdsItDoesNotShow) {
    // Runs the scene directly instead of through open(), which would clear the build's Java calls
    // and sounds before they are compared.
    runScene(Main_Screen::createScene());
    auto* menu = screen<Main_Screen>();
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(screenName(), "Main_Screen");
    // The whole log is compared, so an extra call, a missing one or a changed order fails here,
    // including the second showIconAd after the isIconLoaded question.
    EXPECT_EQ(javaLog(),
              "VelmoraBridge.hideBanner()\nVelmoraBridge.showIconAd(0,1920,0,0)\nVelmoraBridge.isIconLoaded()\n"
              "VelmoraBridge.showIconAd(0,1920,0,0)\n");
    struct Placed {
        Node* node;
        const char* picture;
        Vec2 at;
        int z;
    };
    // With no icon ad loaded the frame is parked at (2000, 2000), far outside the screen, rather
    // than hidden.
    for (const Placed& p : std::vector<Placed>{{menu->background, "Main_Screen_bgmsvuz.png", {384, 512}, 0},
                                              {menu->carpetSprite, "carpet_use_03.png", {368, 202}, 0},
                                              {menu->titleSprite, "Titlemsvuz.png", {421, 813}, 0},
                                              {menu->playButton, "PLaymsvuz.png", {656, 327}, 0},
                                              {menu->moreGamesButton, "PLaymsvuzmore.png", {700, 56}, 10},
                                              {menu->iconAdFrame, "Frame.png", {2000, 2000}, 10},
                                              {menu->whatsappButton, "whatsapp-logo.png", {68, 960}, 12},
                                              {menu->youtubeButton, "Youtube_Btn.png", {68, 800}, 12}}) {
        ASSERT_NE(p.node, nullptr) << p.picture;
        // The cast is unchecked, so a row added to this table must name a node that really is a
        // Sprite.
        EXPECT_EQ(static_cast<Sprite*>(p.node)->getPictureName(), p.picture);
        EXPECT_EQ(p.node->getPosition(), p.at) << p.picture;
        EXPECT_EQ(p.node->getLocalZOrder(), p.z) << p.picture;
    }
    ASSERT_NE(menu->puppySkeleton, nullptr);
    EXPECT_EQ(menu->puppySkeleton->getPosition(), (Vec2{397, 97}));
    EXPECT_EQ(menu->carpetSprite->getScaleY(), 1.2f);
    EXPECT_EQ(menu->menuTapState, 1);
    EXPECT_EQ(playsOf("MacroTool_Come.mp3"), 1);
    EXPECT_EQ(playsOf("new_bg_sound.mp3"), 0);

    // The title starts at nothing, reaches full size after 1 s, swells to 1.15 by 2 s and is back
    // at 1 by 3 s.
    EXPECT_EQ(menu->titleSprite->getScale(), 0.f);
    advance(1);
    EXPECT_FLOAT_EQ(menu->titleSprite->getScale(), 1.f) << "grown in one second";
    EXPECT_NEAR(menu->titleSprite->getRotation(), 360.f, 1e-3) << "while turning once";
    advance(1);
    EXPECT_FLOAT_EQ(menu->titleSprite->getScale(), 1.15f);
    advance(1);
    EXPECT_FLOAT_EQ(menu->titleSprite->getScale(), 1.f);
}

TEST_F(MainScreenTest, AnIconAdMovesTheFrameAndIsShownBesideIt) {
    // Must come before the scene is built, because the menu asks for the icon ad during its build.
    setIconAdAnswer("YES");
    runScene(Main_Screen::createScene());
    auto* menu = screen<Main_Screen>();
    EXPECT_EQ(menu->iconAdFrame->getPosition(), (Vec2{81, 90}));
    // The numbers fit a 100 by 100 box centred on (81, 100) in a 768 by 1024 design, scaled to the
    // 1080 by 1920 frame and cut to whole pixels: x is 31 * 1.40625 = 43.6, y from the top is 874
    // * 1.875 = 1638.75, and the size is 140.6 by 187.5.
    EXPECT_EQ(javaCalls("VelmoraBridge.showIconAd(43,1638,140,187)"), 1);
    EXPECT_EQ(StoreiconadX, 81);
    EXPECT_EQ(StoreiconadY, 100);
}

TEST_F(MainScreenTest, EachButtonAnswersItsTap) {
    const std::string share = "HostActivity.firebaseEvent(WhatsappClick)\nHostActivity.shareLink()\n";
    // Play is left out of the table because each case also requires the menu to be still running a
    // second after the tap.
    expectTapAnswers([this] { open(); },
                     {{"whatsapp", {68, 960}, share, {"button_touch.mp3"}},
                      {"youtube", {68, 800}, "HostActivity.showVideoSponsorAdsMethod()\n", {"button_touch.mp3"}},
                      {"more games", {700, 56}, "VelmoraBridge.moreApps()\n", {"touch_.mp3"}},
                      {"nothing", {400, 600}, "", {}},
                      {"beside play", {656 + 101, 327}, "", {}}});
    EXPECT_EQ(screen<Main_Screen>()->menuTapState, 1);
}

TEST_F(MainScreenTest, PlayLeadsToThePuppyPickerOnceAfterItsJelly) {
    auto* menu = open();
    touchDown(656, 327);
    // The state changes on the touch itself, before the finger lifts, so further taps are already
    // shut out.
    EXPECT_EQ(menu->menuTapState, 100);
    EXPECT_EQ(javaLog(), "VelmoraBridge.showIconAd(0,1920,0,0)\n");
    EXPECT_EQ(playsOf("button_touch.mp3"), 1);
    touchUp(656, 327);
    for (int i = 0; i < 5; ++i) tap(656, 327);  // a child tapping again and again
    tap(700, 56);                                 // more games is dead now
    EXPECT_EQ(playsOf("button_touch.mp3"), 1);
    EXPECT_EQ(javaCalls("VelmoraBridge.moreApps()"), 0);
    tap(68, 800);
    EXPECT_EQ(javaCalls("HostActivity.showVideoSponsorAdsMethod()"), 1) << "YouTube still answers";

    // The wait runs from the frame of the touch: 0.6 s is 36 frames, that frame included,
    // and 15 have gone since.
    EXPECT_EQ(framesUntilScreen("CharacterSelection_Screen"), 36 - 1 - 15);
    // Three more seconds would bring out a second switch started by the repeated taps. The single
    // scene shows that the menu was replaced, not left beneath.
    advance(3);
    EXPECT_EQ(screenName(), "CharacterSelection_Screen");
    EXPECT_EQ(director()->getSceneCount(), 1u);
}

TEST_F(MainScreenTest, TheAttentionLoopPicksOneOfFiveEveryFourSeconds) {
    // Scripted before the build so that the loop's picks are known: 1 is the play button at 1 s, 5
    // the icon ad frame at 5 s and 4 the WhatsApp button at 9 s. The advances below add up to
    // those moments.
    ASSERT_TRUE(Random::script(1, 5, {1, 5, 4}));
    auto* menu = open();
    advance(1);
    EXPECT_EQ(menu->playButton->getNumberOfRunningActions(), 1u) << "first run 1 s after the build";
    advance(0.6);
    EXPECT_EQ(menu->playButton->getScaleX(), 1.f);
    advance(3.4);
    EXPECT_EQ(menu->iconAdFrame->getNumberOfRunningActions(), 1u) << "the parked frame pulses too";
    advance(0.25);
    EXPECT_FLOAT_EQ(menu->iconAdFrame->getScale(), 0.9f);
    advance(3.75);
    EXPECT_EQ(menu->whatsappButton->getNumberOfRunningActions(), 1u);
    // Nothing left over means the loop drew exactly once for each of the three runs.
    EXPECT_EQ(Random::scriptedLeft(1, 5), 0u);
}

TEST_F(MainScreenTest, TheBackKeyDoesNothing) {
    open();
    director()->getEventDispatcher()->dispatchKey(KeyCode::Back, true, scene());
    director()->getEventDispatcher()->dispatchKey(KeyCode::Back, false, scene());
    advance(1);
    EXPECT_EQ(screenName(), "Main_Screen");
    EXPECT_EQ(javaLog(), "");
}
