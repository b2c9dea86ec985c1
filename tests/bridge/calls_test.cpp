#include "bridge_fixture.h"
#include "engine/jni.h"
#include "services/AdSponsor.h"
#include "services/Velmora.h"

#include <atomic>
#include <cmath>
#include <functional>
#include <limits>
#include <thread>
#include <vector>

namespace {

using testsupport::JavaHalf;

// The line serves twice: whole, as the expected log entry, and cut at the bracket, as the name of
// the method to make throw.
struct Operation {
    const char* name;
    std::function<void()> call;
    const char* line;  // what the stand-in records
};

// The showIconAd figures hold for a 1080 x 1920 frame. They work out from a 768 x 1024 design,
// with scales of 1.40625 and 1.875, and a box given by its centre: left is (81 - 50) x 1.40625 =
// 43.59, top is (1024 - 150) x 1.875 = 1638.75, and the size is 140.6 by 187.5, all cut to whole
// numbers. Hiding the icon sends an empty box at the frame's full height.
const std::vector<Operation>& everyOperation() {
    static const std::vector<Operation> ops = {
        {"isIconADLoaded", [] { Velmora::isIconADLoaded(); }, "VelmoraBridge.isIconLoaded()"},
        {"isInterstitalADLoaded", [] { Velmora::isInterstitalADLoaded(); }, "VelmoraBridge.isLoadinterstitialAd()"},
        {"isOverlayADLoaded", [] { Velmora::isOverlayADLoaded(); }, "VelmoraBridge.isAlertLoaded()"},
        {"getBannerHeight", [] { Velmora::getBannerHeight(); }, "VelmoraBridge.bannerHeight()"},
        {"ShowOverlayAD", [] { Velmora::ShowOverlayAD(); }, "VelmoraBridge.ShowAlertAD()"},
        {"showMoreApps", [] { Velmora::showMoreApps(); }, "VelmoraBridge.moreApps()"},
        {"showRewardAds", [] { Velmora::showRewardAds(); }, "VelmoraBridge.RewardVideoAD()"},
        {"showAppOpenAD", [] { Velmora::showAppOpenAD(); }, "VelmoraBridge.AppOpenAD()"},
        {"showBannerAdsTop", [] { Velmora::showBannerAdsTop(); }, "VelmoraBridge.bannerAdTop()"},
        {"showBannerAdsBottom", [] { Velmora::showBannerAdsBottom(); }, "VelmoraBridge.bannerAdBottom()"},
        {"hideBannerAds", [] { Velmora::hideBannerAds(); }, "VelmoraBridge.hideBanner()"},
        {"showInterstitialAds", [] { Velmora::showInterstitialAds(); }, "VelmoraBridge.interstitialAd()"},
        {"showRectangleBanner", [] { Velmora::showRectangleBanner(Velmora::Top); }, "VelmoraBridge.showRectangleBanner(1)"},
        {"hideRectangleBanner", [] { Velmora::hideRectangleBanner(); }, "VelmoraBridge.rectangleBannerHide()"},
        {"showIconAd", [] { Velmora::showIconAd(81, 100, 100, 100); }, "VelmoraBridge.showIconAd(43,1638,140,187)"},
        {"hideIconAd", [] { Velmora::hideIconAd(); }, "VelmoraBridge.showIconAd(0,1920,0,0)"},
        {"shareGame", [] { AdSponsor::shareGame(); }, "HostActivity.shareLink()"},
        {"RateGame", [] { AdSponsor::RateGame(); }, "HostActivity.Review_Popup()"},
        {"AppOpenMethod", [] { AdSponsor::AppOpenMethod(); }, "HostActivity.AppOpenMethod()"},
        {"setFirebaseEvent", [] { AdSponsor::setFirebaseEvent("WhatsappClick"); }, "HostActivity.firebaseEvent(WhatsappClick)"},
        {"setFirebaseEvent empty", [] { AdSponsor::setFirebaseEvent(""); }, "HostActivity.firebaseEvent()"},
        {"showSponsorAds", [] { AdSponsor::showSponsorAds(); }, "HostActivity.showSponsorAdsMethod()"},
        {"showVideoSponsorAds", [] { AdSponsor::showVideoSponsorAds(); }, "HostActivity.showVideoSponsorAdsMethod()"},
        {"Show_Level_No", [] { AdSponsor::Show_Level_No(7); }, "HostActivity.Show_Level_call(7)"},
    };
    return ops;
}

// Tests that compare the icon's box need this frame first, since its numbers scale with
// ResolutionSize.
void useDeviceFrame() { ResolutionSize = engine::Size(1080, 1920); }

// Every question as a host without an answer makes it look.
void expectNoAnswers() {
    EXPECT_FALSE(Velmora::isIconADLoaded());
    EXPECT_FALSE(Velmora::isInterstitalADLoaded());
    EXPECT_FALSE(Velmora::isOverlayADLoaded());
    EXPECT_EQ(Velmora::getBannerHeight(), 0);
    // A host that answers returns "Level 7" here, so the empty text shows that no answer came.
    EXPECT_EQ(AdSponsor::Show_Level_No(7), "");
}

TEST_F(BridgeTest, EveryOperationReachesItsJavaMethodWithItsArguments) {
    useDeviceFrame();
    for (const auto& op : everyOperation()) {
        // Clearing before each operation lets the whole log be compared, which also catches a
        // second, unwanted Java call.
        JavaHalf::clearLog();
        op.call();
        EXPECT_EQ(JavaHalf::log(), std::string(op.line) + "\n") << op.name;
    }
}

TEST_F(BridgeTest, QuestionsAreTrueOnlyForExactlyYes) {
    struct Question {
        const char* setter;
        bool (*ask)();
    };
    const Question questions[] = {{"setIconAnswer", Velmora::isIconADLoaded},
                                  {"setInterstitialAnswer", Velmora::isInterstitalADLoaded},
                                  {"setAlertAnswer", Velmora::isOverlayADLoaded}};
    // The last case is four characters long, with a zero after YES. A comparison that stops at the
    // first zero would accept it. A nullopt stands for a Java null.
    const std::pair<std::optional<std::string>, bool> answers[] = {
        {"YES", true}, {"yes", false}, {"YES!", false}, {"YES ", false}, {" YES", false},
        {"", false},   {std::nullopt, false}, {"NO", false}, {std::string("YES\0", 4), false}};
    for (const auto& q : questions) {
        for (const auto& [text, expected] : answers) {
            JavaHalf::setText(VelmoraBridgeClass, q.setter, text);
            EXPECT_EQ(q.ask(), expected) << q.setter << " " << text.value_or("<null>");
        }
    }
}

TEST_F(BridgeTest, InterstitialIsReadyFromTwoSecondsOfGameTime) {
    // The limit itself counts as ready: 1 + 59/60, about 1.983 s, is one sixtieth short and
    // refused, while 120/60 is exactly 2 and accepted.
    for (auto [time, ready] : {std::pair{0.0, false}, {1.0 + 59.0 / 60, false}, {120 / 60.0, true}, {30.0, true}}) {
        ASSERT_TRUE(engine::Jni::callStaticVoid(testsupport::StandInsClass, "setGameTime", "(D)V", time));
        EXPECT_EQ(Velmora::isInterstitalADLoaded(), ready) << time;
    }
}

// Leading white space is skipped and reading stops at the first character that cannot continue the
// number, so "50px" gives 50 and "px50" gives 0. A sign must touch its digits. Numbers beyond the
// int range end at the nearest limit instead of wrapping, so 2147483648 gives 2147483647.
TEST_F(BridgeTest, BannerHeightIsReadLikeAStreamReadsAnInt) {
    const std::pair<std::optional<std::string>, int> cases[] = {
        {"90", 90},
        {" 90", 90},
        {"\t\n 90", 90},
        {"90.7", 90},
        {"50px", 50},
        {"+12", 12},
        {"-50", -50},
        {"0", 0},
        {"", 0},
        {"abc", 0},
        {"px50", 0},
        {"- 5", 0},
        {"+", 0},
        {std::nullopt, 0},
        {"2147483647", 2147483647},
        {"2147483648", std::numeric_limits<int>::max()},
        {"99999999999999999999999999", std::numeric_limits<int>::max()},
        {"-2147483648", std::numeric_limits<int>::min()},
        {"-99999999999999999999999999", std::numeric_limits<int>::min()},
    };
    for (const auto& [text, expected] : cases) {
        JavaHalf::setText(VelmoraBridgeClass, "setBannerHeight", text);
        EXPECT_EQ(Velmora::getBannerHeight(), expected) << text.value_or("<null>");
    }
}

// Converting a NaN or an out-of-range float to int is undefined in C++, so the limits have to be
// applied first. NaN becomes 0 and the infinities become the int limits. In the second call the
// top is (1024 - 2000.25) x 1.875, about -1830.5, cut to -1830, and a height of 0.9375 is cut to
// 0.
TEST_F(BridgeTest, IconBoxIsClampedBeforeItBecomesInts) {
    useDeviceFrame();
    const float inf = std::numeric_limits<float>::infinity();
    Velmora::showIconAd(std::nanf(""), inf, -inf, 1e30f);
    Velmora::showIconAd(-81, 2000, 4e9f, 0.5f);
    // A frame without size makes both scales 0, so the whole box collapses to zeros.
    ResolutionSize = engine::Size(0, 0);
    Velmora::showIconAd(81, 100, 100, 100);
    EXPECT_EQ(JavaHalf::log(),
              "VelmoraBridge.showIconAd(0,-2147483648,-2147483648,2147483647)\n"
              "VelmoraBridge.showIconAd(-2147483648,-1830,2147483647,0)\n"
              "VelmoraBridge.showIconAd(0,0,0,0)\n");
}

TEST_F(BridgeTest, AHostWithoutTheClassesDoesNothingAndAnswersNothing) {
    useDeviceFrame();
    JavaHalf::setText(VelmoraBridgeClass, "setIconAnswer", "YES");
    JavaHalf::clearLog();
    engine::Jni::redirectClass(VelmoraBridgeClass, "com/sdk/velmora/Missing");
    engine::Jni::redirectClass(HostActivityClass, "com/fenwyth/puppycare/Missing");
    for (const auto& op : everyOperation()) op.call();
    expectNoAnswers();
    EXPECT_TRUE(JavaHalf::noPendingException());
    engine::Jni::clearRedirects();
    EXPECT_EQ(JavaHalf::log(), "") << "nothing reached the stand-ins";
}

TEST_F(BridgeTest, AMethodThatThrowsCountsAsMissing) {
    useDeviceFrame();
    // All three questions are set to YES, so the false answers below can come only from the
    // exceptions.
    JavaHalf::setText(VelmoraBridgeClass, "setIconAnswer", "YES");
    JavaHalf::setText(VelmoraBridgeClass, "setAlertAnswer", "YES");
    JavaHalf::setText(VelmoraBridgeClass, "setInterstitialAnswer", "YES");
    for (const auto& op : everyOperation()) {
        std::string line = op.line;
        // Keeps the text before the bracket, so the line for the icon box becomes
        // VelmoraBridge.showIconAd. Operations that share a Java method name it twice.
        JavaHalf::throwFrom(line.substr(0, line.find('(')));
    }
    JavaHalf::clearLog();
    for (const auto& op : everyOperation()) {
        op.call();
        // Checked after every operation, because an exception left pending would spoil the next
        // JNI call.
        EXPECT_TRUE(JavaHalf::noPendingException()) << op.name;
    }
    expectNoAnswers();
    std::string expected;
    for (const auto& op : everyOperation()) expected += std::string(op.line) + "\n";
    // expectNoAnswers has added its own lines to the log by now, so only the front part is
    // compared.
    EXPECT_EQ(JavaHalf::log().substr(0, expected.size()), expected) << "every method was entered and threw";
}

// Eight threads mix answered, throwing and plain calls. JNI keeps a pending exception per thread,
// so each worker checks its own; the fixture's final check sees only the main thread.
TEST_F(BridgeTest, CallsFromManyThreadsAtOnceAllGetTheirAnswers) {
    JavaHalf::setText(VelmoraBridgeClass, "setIconAnswer", "YES");
    JavaHalf::setText(VelmoraBridgeClass, "setBannerHeight", "50");
    JavaHalf::throwFrom("VelmoraBridge.isAlertLoaded");
    JavaHalf::clearLog();
    constexpr int kThreads = 8, kRounds = 100;
    std::atomic<int> wrong{0};
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t) {
        threads.emplace_back([&wrong] {
            for (int i = 0; i < kRounds; ++i) {
                // The chain stops at the first wrong answer, and the calls after it are then not
                // made, which also lowers the line count checked at the end.
                bool ok = Velmora::isIconADLoaded() && Velmora::getBannerHeight() == 50 && !Velmora::isOverlayADLoaded() &&
                          AdSponsor::Show_Level_No(i) == "Level " + std::to_string(i);
                Velmora::showMoreApps();
                if (!ok || !JavaHalf::noPendingException()) ++wrong;
            }
        });
    }
    for (auto& t : threads) t.join();
    EXPECT_EQ(wrong.load(), 0);
    std::string log = JavaHalf::log();
    // Five calls a round, including the one that throws, give 8 x 100 x 5 = 4000 lines. A lost or
    // torn entry changes the count.
    EXPECT_EQ(std::count(log.begin(), log.end(), '\n'), kThreads * kRounds * 5);
}

}  // namespace
