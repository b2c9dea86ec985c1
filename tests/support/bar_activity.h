// A test-only activity with a top bar laid out as most activities lay theirs, and the fixture
// that runs the game's screens against the Java stand-ins.
#pragma once

#include "app/GameGlobals.h"
#include "engine/audio.h"
#include "engine/director.h"
#include "engine/event_dispatcher.h"
#include "engine/layer.h"
#include "engine/scene.h"
#include "engine/storage.h"
#include "services/coin_panal.h"
#include "shell/ActivitySwitch.h"
#include "tests/support/activity_fixture.h"
#include "tests/support/java_half.h"

#include <string>
#include <vector>

class BarActivity : public engine::Layer {
public:
    static BarActivity* create(int number) {
        auto* layer = new (std::nothrow) BarActivity();
        if (layer && layer->init(number)) {
            layer->autorelease();
            return layer;
        }
        delete layer;
        return nullptr;
    }
    static engine::Scene* createScene(int number) {
        engine::Scene* scene = engine::Scene::create();
        if (BarActivity* layer = create(number)) scene->addChild(layer);
        return scene;
    }
    bool init(int n) {
        if (!Layer::init()) return false;
        number = n;
        bar = coin_panal::create();
        addChild(bar, 10);
        bar->levelButton->setPosition(52, 972);
        bar->moreGamesButton->setPosition(152, 972);
        bar->playButton->setPosition(252, 972);
        bar->youtubeButton->setPosition(352, 972);
        bar->nextButton->setPosition(452, -9720);
        auto* listener = engine::EventListenerTouchOneByOne::create();
        listener->onTouchBegan = [this](engine::Touch*, engine::Event*) {
            ++touchesSeen;
            return true;
        };
        engine::Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, this);
        return true;
    }
    // What an activity does at its end.
    void reveal() { NextButtonReveal(bar, engine::Vec2{452, 972}); }
    const char* typeName() const override { return "BarActivity"; }

    int number = 0;
    coin_panal* bar = nullptr;
    int touchesSeen = 0;
};

class GameTest : public ActivityTest {
public:
    static bool audioCalled(const std::string& operation) {
        for (const auto& call : engine::AudioLog::entries())
            if (call.operation == operation) return true;
        return false;
    }

protected:
    void SetUp() override {
        ActivityTest::SetUp();
        // Device pixels equal design units, so the icon-ad boxes read as laid out.
        ResolutionSize = engine::Size(768, 1024);
        for (int n = 1; n <= 10; ++n)
            setActivityFactoryForTests(n, [this, n] {
                ++activitiesBuilt;
                return BarActivity::createScene(n);
            });
        ASSERT_TRUE(testsupport::JavaHalf::start());
        testsupport::JavaHalf::reset();
    }
    void TearDown() override {
        EXPECT_TRUE(testsupport::JavaHalf::noPendingException());
        ActivityTest::TearDown();
    }

    // The stand-in activity running now, or null.
    BarActivity* activity() const { return screen<BarActivity>(); }

    // Whether the lines occur in the log in this order (other lines may come between).
    static bool inOrder(const std::string& log, const std::vector<std::string>& lines) {
        std::size_t at = 0;
        for (const auto& line : lines) {
            at = log.find(line + "\n", at);
            if (at == std::string::npos) return false;
            at += line.size();
        }
        return true;
    }
    static int storedCount(int activity) {
        return engine::UserDefault::getInstance()->getIntegerForKey("LevelPlay" + std::to_string(activity));
    }

    // Activities built by the switch since the test began.
    int activitiesBuilt = 0;

    // The Java calls since the last look, one "Class.method(args)" a line.
    static std::string javaCalls() {
        std::string log = testsupport::JavaHalf::log();
        testsupport::JavaHalf::clearLog();
        return log;
    }
};
