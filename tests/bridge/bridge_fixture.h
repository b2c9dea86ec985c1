// Every bridge test runs against the in-process JVM with fresh stand-ins and game state,
// and must leave no Java exception pending.
#pragma once

#include "app/GameGlobals.h"
#include "engine/tasks.h"
#include "tests/support/java_half.h"

#include <gtest/gtest.h>

class BridgeTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(testsupport::JavaHalf::start());
        testsupport::JavaHalf::reset();
        resetGameGlobals();
        engine::TaskQueue::instance().clear();
    }
    void TearDown() override { EXPECT_TRUE(testsupport::JavaHalf::noPendingException()); }
};
