/*
 * Checks that OpenLevel opens the activity that LEVELNO names, or leaves the running scene alone
 * when it cannot, and that screens report their own class names. createActivityScene makes the
 * scene for a number, and test factories can take its place for single numbers. OpenLevel hands
 * the scene to the director and answers whether it did. The change takes effect during the next
 * step, so tests step before they look at the result.
 */
#include "tests/shell/shell_fixture.h"

#include "activities/bath/bath_view_cloth.h"
#include "engine/sprite.h"
#include "shell/ActivitySwitch.h"
#include "shell/CharacterSelection_Screen.h"
#include "shell/Exit_PopUp_Ad_View.h"
#include "shell/GamePlayScreenScroll.h"
#include "shell/LevelScreenScroll.h"
#include "shell/Loading_yarrowixGame.h"
#include "shell/Main_Screen.h"
#include "shell/UnLockNewLevelScreen.h"
#include "shell/loading_screen_complete.h"

#include <cxxabi.h>

#include <cstdlib>
#include <functional>
#include <string>
#include <typeinfo>
#include <vector>

using namespace engine;

namespace {

// The scene has a child but no layer, so no screen can be found in it. A check for children alone
// would let it through.
Scene* sceneWithSpriteOnly() {
    auto* scene = Scene::create();
    scene->addChild(Sprite::create("bglsvuz.png"));
    return scene;
}

}  // namespace

// Numbers 1 to 10 name activities; 0, -1, 11 and 40 lie outside that range, so OpenLevel has to
// answer false and change nothing.
TEST_F(ShellTest, TheSwitchOpensTheActivityLevelnoNamesAndNothingElse) {
    standInAllActivities();
    struct Case {
        int levelno;
        std::string expected;
    };
    for (const Case& c : std::vector<Case>{{1, "stand_in_1"}, {4, "stand_in_4"}, {10, "stand_in_10"},
                                           {0, "home"}, {-1, "home"}, {11, "home"}, {40, "home"}}) {
        runScene(StandInActivity::createScene(0));
        screenLayerOf(scene())->setName("home");
        LEVELNO = c.levelno;
        EXPECT_EQ(OpenLevel(), c.expected != "home") << c.levelno;
        step();
        std::string shown = screenName() == "stand_in_0" ? "home" : screenName();
        EXPECT_EQ(shown, c.expected) << c.levelno;
        EXPECT_EQ(director()->getSceneCount(), 1u) << c.levelno;
        director()->resetForTests();
    }
}

TEST_F(ShellTest, WithoutItsActivityEveryNumberLeavesTheRunningScene) {
    runScene(StandInActivity::createScene(0));
    Scene* home = scene();
    // The activities that have joined the game are passed over; the others give no scene.
    for (int n = 2; n <= 10; ++n) {
        if (screenLayerOf(createActivityScene(n))) continue;
        EXPECT_EQ(createActivityScene(n), nullptr) << n;
        LEVELNO = n;
        EXPECT_FALSE(OpenLevel()) << n;
        step();
        EXPECT_EQ(scene(), home) << n;
    }
}

TEST_F(ShellTest, AFactoryThatFailsLeavesTheRunningScene) {
    setActivityFactoryForTests(2, [] { return static_cast<Scene*>(nullptr); });
    setActivityFactoryForTests(3, [] { return Scene::create(); });
    setActivityFactoryForTests(5, sceneWithSpriteOnly);
    runScene(StandInActivity::createScene(0));
    Scene* home = scene();
    sceneWithSpriteOnly();  // caches the sprite's picture before counting
    step();
    // Counted after the step, when the scene made for caching has been let go. A scene kept by one
    // of the three refusals below would raise the number.
    std::size_t live = Ref::liveCount();
    // Three ways to fail: 2 gives null, 3 an empty scene, and 5 a scene whose only child is a
    // sprite.
    for (int n : {2, 3, 5}) {
        LEVELNO = n;
        EXPECT_FALSE(OpenLevel()) << n;
        step();
        EXPECT_EQ(scene(), home) << n;
        EXPECT_FALSE(director()->hasPendingSceneChange()) << n;
    }
    EXPECT_EQ(Ref::liveCount(), live) << "the empty scenes are let go";
}

// Replacing just the top scene would not be enough here: the first one would stay on the stack
// beneath the new activity and the count would remain 2.
TEST_F(ShellTest, FromAPushedScreenOnlyTheNewActivityRemains) {
    standInAllActivities();
    runScene(StandInActivity::createScene(0));
    director()->pushScene(StandInActivity::createScene(0));
    step();
    ASSERT_EQ(director()->getSceneCount(), 2u);
    LEVELNO = 6;
    EXPECT_TRUE(OpenLevel());
    step();
    EXPECT_EQ(screenName(), "stand_in_6");
    EXPECT_EQ(director()->getSceneCount(), 1u);
    EXPECT_FALSE(scene()->isPaused());
}

TEST_F(ShellTest, AStandInLastsUntilTheReset) {
    setActivityFactoryForTests(7, [] { return StandInActivity::createScene(7); });
    setActivityFactoryForTests(0, [] { return StandInActivity::createScene(0); });
    setActivityFactoryForTests(11, [] { return StandInActivity::createScene(11); });
    EXPECT_NE(createActivityScene(7), nullptr);
    EXPECT_EQ(createActivityScene(0), nullptr);
    EXPECT_EQ(createActivityScene(11), nullptr);
    // Without its stand-in the switch answers with the game's own activity 7, the grooming.
    auto standsIn = [] {
        Layer* layer = screenLayerOf(createActivityScene(7));
        return layer && std::string(layer->typeName()) == "stand_in_7";
    };
    EXPECT_TRUE(standsIn());
    setActivityFactoryForTests(7, nullptr);
    EXPECT_FALSE(standsIn());
    setActivityFactoryForTests(7, [] { return StandInActivity::createScene(7); });
    resetActivityFactoriesForTests();
    EXPECT_FALSE(standsIn());
    step();
}

namespace {

// The class a layer really is, as the compiler names it.
std::string classOf(const Layer& layer) {
    int status = 0;
    // typeid on a reference to a polymorphic class names the object's real class. The buffer comes
    // from malloc and is the caller's to free, after the copy into out. On failure it is null: the
    // raw name is used and free does nothing.
    char* name = abi::__cxa_demangle(typeid(layer).name(), nullptr, nullptr, &status);
    std::string out = status == 0 && name ? name : typeid(layer).name();
    std::free(name);
    return out;
}

}  // namespace

// Every screen the switch can open, and every screen the game opens otherwise, is found as its
// scene's screen and reports the very class it is: `expect screen` and the trace's scene lines
// never see a bare layer, nor one screen under another's name.
TEST_F(ShellTest, EveryScreenTheSwitchCanOpenNamesItsOwnClass) {
    struct Factory {
        std::string what;
        std::function<Scene*()> make;
    };
    std::vector<Factory> factories;
    // The number is captured by value because the lambdas run after this loop has ended.
    for (int n = 1; n <= 10; ++n)
        factories.push_back({"activity " + std::to_string(n), [n] { return createActivityScene(n); }});
    factories.push_back({"clothes step", [] { return bath_view_cloth::createScene(); }});
    factories.push_back({"loading scene", [] { return Loading_yarrowixGame::createScene(); }});
    factories.push_back({"main menu", [] { return Main_Screen::createScene(); }});
    factories.push_back({"puppy picker", [] { return CharacterSelection_Screen::createScene(); }});
    factories.push_back({"activity list", [] { return LevelScreenScroll::createScene(); }});
    factories.push_back({"activity picker", [] { return GamePlayScreenScroll::createScene(); }});
    factories.push_back({"exit pop-up", [] { return Exit_PopUp_Ad_View::scene(); }});
    factories.push_back({"unlock-new-level screen", [] { return UnLockNewLevelScreen::createScene(); }});
    factories.push_back({"between-activities screen", [] { return loading_screen_complete::createScene(); }});
    int opened = 0;
    for (const Factory& f : factories) {
        Scene* s = f.make();
        // A factory may give no scene, and is then passed over. The final count, at least 10 of
        // the 19 entries, keeps the test from passing with too few screens checked.
        if (!s) continue;
        ++opened;
        Layer* layer = screenLayerOf(s);
        ASSERT_NE(layer, nullptr) << f.what << " has no screen of a game class";
        EXPECT_EQ(s->getChildren().front(), layer) << f.what << ": the screen is the scene's first child";
        EXPECT_EQ(layer->typeName(), classOf(*layer)) << f.what;
    }
    EXPECT_GE(opened, 10);
}
