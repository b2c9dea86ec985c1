// A fixture with the Java half's stand-ins in the in-process JVM: started and reset before each
// test, and no Java exception left pending on the engine's thread after it.
#pragma once

#include "tests/support/java_half.h"

#include <gtest/gtest.h>

namespace testsupport {

template <class Fixture>
class WithJavaHalf : public Fixture {
protected:
    void SetUp() override {
        Fixture::SetUp();
        ASSERT_TRUE(JavaHalf::start());
        JavaHalf::reset();
    }
    void TearDown() override {
        EXPECT_TRUE(JavaHalf::noPendingException());
        Fixture::TearDown();
    }
};

}  // namespace testsupport
