// Drives the director's action manager and scheduler one 1/60 s frame at a time, in the
// frame's order (actions, then timers), with nodes that run as if in the shown scene.
#pragma once

#include "engine/action_manager.h"
#include "engine/director.h"
#include "engine/node.h"
#include "engine/ref.h"
#include "engine/scene.h"
#include "engine/scheduler.h"

#include <gtest/gtest.h>

class TimingTest : public ::testing::Test {
protected:
    static constexpr float kDt = static_cast<float>(engine::Director::kFrameSeconds);

    void SetUp() override { engine::Director::getInstance()->resetForTests(); }
    void TearDown() override { engine::Director::getInstance()->resetForTests(); }

    static engine::ActionManager* actions() { return engine::Director::getInstance()->getActionManager(); }
    static engine::Scheduler* timers() { return engine::Director::getInstance()->getScheduler(); }

    static engine::RefPtr<engine::Node> runningNode() {
        engine::RefPtr<engine::Node> n(engine::Node::create());
        engine::AutoreleasePool::instance().drain();  // the test holds the only reference
        n->onEnter();
        return n;
    }

    void step(int frames = 1) {
        for (int i = 0; i < frames; ++i) {
            ++frame;
            actions()->update(kDt);
            timers()->update(kDt);
            engine::AutoreleasePool::instance().drain();
        }
    }

    int frame = 0;  // the frame last run; 0 before the first
};
