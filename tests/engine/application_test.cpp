/*
 * Checks process-wide engine state: which application is the current one, the stored GL context
 * attributes, and the analytics call log. The application tests build and destroy small
 * applications and watch what the static getters return. The analytics test makes calls in a fixed
 * order and reads them back through the log and the listener. Because this state outlives a test,
 * each part starts from known or cleared values.
 */
#include "engine/analytics.h"
#include "engine/application.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

using engine::Analytics;
using engine::AnalyticsCall;
using engine::Application;
using engine::GLContextAttrs;

struct TestApp : Application {
    bool applicationDidFinishLaunching() override { return true; }
    void applicationDidEnterBackground() override {}
    void applicationWillEnterForeground() override {}
    void initGLContextAttrs() override { setGLContextAttrs({8, 8, 8, 8, 24, 8, 0}); }
};

TEST(Application, TheNewestApplicationIsTheInstanceUntilItIsDestroyed) {
    EXPECT_EQ(Application::getInstance(), nullptr);
    auto first = std::make_unique<TestApp>();
    EXPECT_EQ(Application::getInstance(), first.get());
    // A restart of the native side builds the new application before dropping the old one.
    auto second = std::make_unique<TestApp>();
    // Destroying the older application must leave the pointer alone, since it already names the
    // newer one.
    first.reset();
    EXPECT_EQ(Application::getInstance(), second.get());
    second.reset();
    EXPECT_EQ(Application::getInstance(), nullptr);
}

TEST(Application, ContextAttributesAreStoredAsSet) {
    // Clears the stored values first, so the numbers read back can only come from the app's own
    // call.
    Application::setGLContextAttrs({});
    TestApp app;
    app.initGLContextAttrs();
    const GLContextAttrs a = Application::getGLContextAttrs();
    EXPECT_EQ((std::vector<int>{a.redBits, a.greenBits, a.blueBits, a.alphaBits, a.depthBits, a.stencilBits,
                                a.multisamplingCount}),
              (std::vector<int>{8, 8, 8, 8, 24, 8, 0}));
}

class AnalyticsTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The listener is removed first, so one set by an earlier test hears nothing from here on.
        Analytics::setListener(nullptr);
        Analytics::reset();
    }
};

TEST_F(AnalyticsTest, RecordsCreationStartAndScreensInOrder) {
    // Plain ints are enough, as the test compares addresses and never values.
    int env = 0, activity = 0;
    std::vector<AnalyticsCall> heard;
    Analytics::setListener([&](const AnalyticsCall& c) { heard.push_back(c); });
    Analytics::create(&env, &activity);
    Analytics::start();
    Analytics::setCurrentScreen("LoadingScreen", "LoadingScreen");
    Analytics::setCurrentScreen("ColorPageViewScreen", "ColorPageViewScreenScreen");

    EXPECT_TRUE(Analytics::isCreated() && Analytics::isStarted());
    EXPECT_EQ(Analytics::env(), &env);
    EXPECT_EQ(Analytics::activity(), &activity);
    const std::vector<AnalyticsCall> expected = {{"create", "", ""},
                                                 {"start", "", ""},
                                                 {"screen", "LoadingScreen", "LoadingScreen"},
                                                 {"screen", "ColorPageViewScreen", "ColorPageViewScreenScreen"}};
    EXPECT_TRUE(Analytics::calls() == expected);
    EXPECT_TRUE(heard == expected);
    // The screen view holds the last two of the four calls, in the same order.
    EXPECT_TRUE(Analytics::screens() == std::vector<AnalyticsCall>(expected.begin() + 2, expected.end()));

    Analytics::reset();
    EXPECT_FALSE(Analytics::isCreated() || Analytics::isStarted());
    EXPECT_TRUE(Analytics::calls().empty());
    EXPECT_EQ(Analytics::env(), nullptr);
}

}  // namespace
