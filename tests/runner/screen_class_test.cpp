/*
 * Checks which class name stands for the running screen. runner::screenClassOf gets scenes built
 * here: the first child of a game class gives the name, a game scene with only engine children
 * gives its own, and otherwise the answer is empty. Telling game from engine names needs a
 * complete list behind kit::isEngineType, so one test compares it with the engine's headers. The
 * last test lets the director change scenes and steps after each change before reading the running
 * one.
 */
#include "runner/screen_class.h"

#include "activities/common/screen_scene.h"

#include "engine/sprite.h"
#include "tests/runner/runner_fixture.h"
#include "tests/support/engine_fixture.h"

#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>

namespace {

namespace fs = std::filesystem;

using runnertest::TestScreen;

class NamedScene : public engine::Scene {
public:
    static NamedScene* create() { return engine::createAutoreleased<NamedScene>(); }
    const char* typeName() const override { return "loading_scene"; }
};

// Children are added in the order given, and that order decides which game child comes first.
engine::Scene* screen(std::initializer_list<engine::Node*> children) {
    auto* s = engine::Scene::create();
    for (auto* c : children) s->addChild(c);
    return s;
}

// A new engine node type that forgets to join the list would be taken for a screen.
TEST(ScreenClass, EveryTypeNameTheEngineDeclaresIsAnEngineType) {
    // Matches a body written on one line, with or without override, and captures the quoted name.
    const std::regex declared(R"re(typeName\(\) const(?: override)? \{ return "([A-Za-z_0-9]*)"; \})re");
    int found = 0;
    for (const auto& entry : fs::directory_iterator(PUPPY_SOURCE_DIR "/engine")) {
        if (entry.path().extension() != ".h") continue;
        std::ifstream in(entry.path());
        std::stringstream text;
        text << in.rdbuf();
        // The regex iterator points into this string, so it must be a named copy that outlives the
        // loop; text.str() returns a temporary.
        const std::string source = text.str();
        for (std::sregex_iterator it(source.begin(), source.end(), declared), end; it != end; ++it, ++found)
            EXPECT_TRUE(kit::isEngineType((*it)[1].str())) << (*it)[1] << " in " << entry.path().filename();
    }
    // With no matches the loop above would check nothing and still pass.
    EXPECT_GT(found, 10) << "the pattern no longer matches the engine's headers";
    EXPECT_FALSE(kit::isEngineType("bath_view"));
}

TEST_F(EngineTest, TheScreenIsTheScenesFirstChildOfAGameClass) {
    struct Case {
        const char* what;
        std::function<engine::Scene*()> make;
        std::string expected;
    };
    const Case cases[] = {
        {"a game layer", [] { return screen({TestScreen::create("bath_view")}); }, "bath_view"},
        {"behind plain layers and sprites",
         [] { return screen({engine::Layer::create(), engine::Sprite::create("a.png"), TestScreen::create("menu"),
                             TestScreen::create("coin_panal")}); },
         "menu"},
        {"only engine nodes", [] { return screen({engine::Layer::create(), engine::Sprite::create("a.png")}); }, ""},
        {"a game scene with engine children",
         [] {
             auto* s = NamedScene::create();
             s->addChild(engine::Layer::create());
             return static_cast<engine::Scene*>(s);
         },
         "loading_scene"},
        {"an empty scene", [] { return screen({}); }, ""},
    };
    for (const Case& c : cases) EXPECT_EQ(runner::screenClassOf(c.make()), c.expected) << c.what;
    EXPECT_EQ(runner::screenClassOf(nullptr), "");
}

TEST_F(EngineTest, APushedScreenAndTheIncomingOneOfAFadeAreTheRunningScreen) {
    runScene(screen({TestScreen::create("main_menu")}));
    director()->pushScene(screen({TestScreen::create("exit_popup")}));
    step();
    EXPECT_EQ(runner::screenClassOf(scene()), "exit_popup");
    director()->popScene();
    step();
    EXPECT_EQ(runner::screenClassOf(scene()), "main_menu");
    // One step into a one-second fade leaves it unfinished, as the assertion below confirms; after
    // its end the name would come from the plain scene.
    director()->replaceScene(engine::TransitionFade::create(1.0f, screen({TestScreen::create("bath_view")})));
    step();
    ASSERT_TRUE(director()->isInTransition());
    EXPECT_EQ(runner::screenClassOf(scene()), "bath_view");
}

}  // namespace
