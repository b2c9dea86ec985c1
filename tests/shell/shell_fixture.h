// Shell screens under test: a fresh engine, game state and Java half per test, stand-in
// activities in the switch, and shorthands for the calls the screens make.
#pragma once

#include "app/GameGlobals.h"
#include "engine/layer.h"
#include "engine/scene.h"
#include "tests/support/engine_fixture.h"

#include <string>

// The scene an activity's factory would give, with a layer that names itself.
class StandInActivity : public engine::Layer {
public:
    static engine::Scene* createScene(int n);
    int number = 0;
    const char* typeName() const override { return name.c_str(); }

private:
    std::string name;
};

class ShellTest : public EngineTest {
protected:
    void SetUp() override;
    void TearDown() override;

    // Activities 1..10 answered by StandInActivity.
    static void standInAllActivities();
    // The class name of the running scene's screen layer, "" when none.
    std::string runningScreen() const;
    // Java calls recorded since the last clear, one "Class.method(args)" a line.
    static std::string javaLog();
    static void clearJavaLog();
    // How many times the line occurs in the Java log.
    static int javaCalls(const std::string& call);
    // How many times file was started on either player since the test began.
    static int playsOf(const std::string& file);
};
