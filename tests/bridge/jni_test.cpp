/*
 * Tests the calls from C++ into Java, from the low-level Jni functions up to the Velmora and
 * AdSponsor wrappers. The first test needs a process without a JVM, while the others use the
 * bridge fixture with its Java half. Results are watched from two sides: JavaHalf::log shows what
 * reached Java, and the call log set on Jni shows what C++ attempted, including calls that failed.
 * Failures must come back as empty answers or default values.
 */
#include "bridge_fixture.h"
#include "engine/jni.h"
#include "services/AdSponsor.h"
#include "services/Velmora.h"

#include <mutex>
#include <thread>
#include <vector>

namespace {

using engine::Jni;
using engine::JavaCall;
using testsupport::JavaHalf;

// Runs only in a process that never started the JVM, as CTest runs each test.
TEST(JniWithoutJvm, EveryLookupFailsCleanly) {
    if (Jni::available()) GTEST_SKIP() << "this process already runs a JVM";
    ResolutionSize = engine::Size(1080, 1920);
    std::vector<JavaCall> calls;
    // The lambda holds a reference to the local vector, so the log has to be unset before the test
    // returns.
    Jni::setCallLog([&calls](const JavaCall& c) { calls.push_back(c); });
    EXPECT_EQ(Jni::env(), nullptr);
    EXPECT_FALSE(Jni::findClass(HostActivityClass));
    EXPECT_FALSE(Jni::callStaticInt(HostActivityClass, "isOpenFromList", "()I"));
    EXPECT_FALSE(Velmora::isIconADLoaded());
    EXPECT_EQ(Velmora::getBannerHeight(), 0);
    Velmora::showIconAd(81, 100, 100, 100);
    AdSponsor::setFirebaseEvent("WhatsappClick");
    EXPECT_EQ(AdSponsor::Show_Level_No(3), "");
    Jni::setCallLog(nullptr);
    // The two direct lookups, env and findClass, add no entry. The six entries are the
    // callStaticInt and the five wrapper calls, which puts showIconAd at index 3.
    ASSERT_EQ(calls.size(), 6u);
    for (const auto& c : calls) EXPECT_FALSE(c.found) << c.method;
    // The arguments are worked out even though no JVM can take them. They fit a 768 by 1024 layout
    // scaled to 1080 by 1920: width 100 * 1.40625 gives 140, height 100 * 1.875 gives 187, left
    // edge 113.9 - 70.3 gives 43, and top edge 1920 - 187.5 - 93.75 gives 1638, with fractions
    // dropped.
    EXPECT_EQ(calls[3].arguments, (std::vector<engine::JavaValue>{43, 1638, 140, 187}));
}

TEST_F(BridgeTest, TextCrossesTheBridgeAsUtf8BothWays) {
    // Each pair holds the bytes sent and the bytes expected back. Malformed input turns into
    // U+FFFD (EF BF BD): a valid beginning that is cut short becomes one mark, while bytes that
    // can form no valid beginning get one mark each, so the four bytes beyond U+10FFFF give four.
    const std::pair<std::string, std::string> cases[] = {
        {"WhatsappClick", "WhatsappClick"},
        {"", ""},
        {"caf\xC3\xA9", "caf\xC3\xA9"},
        {"\xF0\x9F\x90\xB6", "\xF0\x9F\x90\xB6"},           // beyond U+FFFF: a surrogate pair in Java
        {std::string("a\0b", 3), std::string("a\0b", 3)},  // an embedded NUL is a character
        {"\xFF", "\xEF\xBF\xBD"},
        {"a\x80z", "a\xEF\xBF\xBDz"},
        {"\xC0\xAF", "\xEF\xBF\xBD\xEF\xBF\xBD"},                          // overlong
        {"\xED\xA0\x80", "\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD"},          // an encoded surrogate
        {"\xF4\x90\x80\x80", "\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD"},  // beyond U+10FFFF
        {"\xF0\x9F\x90", "\xEF\xBF\xBD"},                                    // cut short
        {"\xE2\x82z", "\xEF\xBF\xBDz"},
    };
    for (const auto& [sent, received] : cases) {
        JavaHalf::clearLog();
        AdSponsor::setFirebaseEvent(sent);
        EXPECT_EQ(JavaHalf::log(), "HostActivity.firebaseEvent(" + received + ")\n") << testing::PrintToString(sent);
    }
}

TEST_F(BridgeTest, NullAndUnpairedSurrogatesReadSafely) {
    JavaHalf::setText(HostActivityClass, "setLevelText", std::nullopt);
    EXPECT_EQ(AdSponsor::Show_Level_No(1), "");
    JNIEnv* env = Jni::env();
    // NewString takes UTF-16 units unchecked, so halves of surrogate pairs can be placed in a real
    // Java string. The array has no terminator, hence the explicit length of 4.
    const jchar lone[] = {'x', 0xD800, 'y', 0xDC00};
    engine::LocalRef<jstring> s(env, env->NewString(lone, 4));
    EXPECT_EQ(Jni::toString(env, s.get()), "x\xEF\xBF\xBDy\xEF\xBF\xBD");
    EXPECT_EQ(Jni::toString(env, nullptr), "");
}

TEST_F(BridgeTest, HostStartModeIsAnIntQuestion) {
    // The answer is optional, which keeps a genuine 0 from Java apart from a failed call.
    EXPECT_EQ(Jni::callStaticInt(HostActivityClass, "isOpenFromList", "()I"), 0);
    Jni::callStaticVoid(HostActivityClass, "setStartMode", "(I)V", 3);
    EXPECT_EQ(Jni::callStaticInt(HostActivityClass, "isOpenFromList", "()I"), 3);
    JavaHalf::throwFrom("HostActivity.isOpenFromList");
    EXPECT_EQ(Jni::callStaticInt(HostActivityClass, "isOpenFromList", "()I"), std::nullopt);
    // The extra letter names a method that does not exist; this gives nullopt just as the
    // exception above does.
    EXPECT_EQ(Jni::callStaticInt(HostActivityClass, "isOpenFromLists", "()I"), std::nullopt);
}

TEST_F(BridgeTest, ArgumentsThatDoNotFitTheSignatureAreNeverSent) {
    EXPECT_FALSE(Jni::callStaticVoid(HostActivityClass, "firebaseEvent", "(Ljava/lang/String;)V", 5));
    EXPECT_FALSE(Jni::callStaticVoid(HostActivityClass, "firebaseEvent", "(Ljava/lang/String;)V"));
    EXPECT_FALSE(Jni::callStaticVoid(HostActivityClass, "firebaseEvent", "(Ljava/lang/String;)V", "a", "b"));
    EXPECT_FALSE(Jni::callStaticVoid(VelmoraBridgeClass, "showRectangleBanner", "(I)V", "1"));
    // Numbers are not converted: a double is refused for I, and the next line refuses an int for
    // D.
    EXPECT_FALSE(Jni::callStaticVoid(VelmoraBridgeClass, "showRectangleBanner", "(I)V", 1.0));
    EXPECT_FALSE(Jni::callStaticVoid(testsupport::StandInsClass, "setGameTime", "(D)V", 2));
    EXPECT_FALSE(Jni::callStaticInt(HostActivityClass, "shareLink", "()V"));
    EXPECT_FALSE(Jni::callStaticString(HostActivityClass, "isOpenFromList", "()I"));
    for (const char* bad : {"", "(", "()", "(Ljava/lang/String)V", "(I)V)", "V"}) {
        EXPECT_FALSE(Jni::callStaticVoid(VelmoraBridgeClass, "showRectangleBanner", bad, 1)) << bad;
    }
    // The length 11 keeps the NUL and the x in the name. Cut at the NUL it would read shareLink, a
    // real method, and the call would wrongly succeed.
    EXPECT_FALSE(Jni::callStaticVoid(HostActivityClass, std::string("shareLink\0x", 11), "()V"));
    EXPECT_FALSE(Jni::callStaticVoid(HostActivityClass, "share\xFFLink", "()V"));
    // An empty Java log proves that the refusals happened on the C++ side, before anything ran in
    // Java.
    EXPECT_EQ(JavaHalf::log(), "");
}

TEST_F(BridgeTest, TheCallLogSeesEveryCallWithItsArgumentsAndAnswer) {
    ResolutionSize = engine::Size(1080, 1920);
    std::vector<JavaCall> calls;
    JavaHalf::throwFrom("HostActivity.shareLink");
    Jni::setCallLog([&calls](const JavaCall& c) { calls.push_back(c); });
    Velmora::showIconAd(81, 100, 100, 100);
    AdSponsor::Show_Level_No(3);
    AdSponsor::shareGame();
    Jni::callStaticVoid(HostActivityClass, "noSuchMethod", "()V");
    Jni::setCallLog(nullptr);
    // Made after the log is unset, so the count below stays at four.
    Velmora::showMoreApps();

    ASSERT_EQ(calls.size(), 4u);
    EXPECT_EQ(calls[0].className, VelmoraBridgeClass);
    EXPECT_EQ(calls[0].method, "showIconAd");
    EXPECT_EQ(calls[0].signature, "(IIII)V");
    EXPECT_EQ(calls[0].arguments, (std::vector<engine::JavaValue>{43, 1638, 140, 187}));
    EXPECT_FALSE(calls[0].answer);
    EXPECT_TRUE(calls[0].found);
    EXPECT_EQ(calls[1].answer, engine::JavaValue("Level 3"));
    EXPECT_TRUE(calls[2].found);
    // A method that throws still counts as found; only the missing method below has found false.
    EXPECT_TRUE(calls[2].threw);
    EXPECT_FALSE(calls[3].found);
}

TEST_F(BridgeTest, NewThreadsAreAttachedFindTheGameClassesAndAreDetachedAtTheirEnd) {
    // Java counts the live threads of the caller's group, so a native thread left attached after
    // its end would raise the number.
    auto activeThreads = [] { return Jni::callStaticInt("java/lang/Thread", "activeCount", "()I").value_or(-1); };
    const int before = activeThreads();
    std::mutex mutex;
    std::vector<bool> found;
    std::vector<std::thread> threads;
    for (int i = 0; i < 8; ++i) {
        threads.emplace_back([&] {
            // FindClass on a natively attached thread falls back to the system class loader, which
            // may not know the application's classes. Finding both here shows that the lookup
            // works away from the main thread too.
            bool ok = Jni::env() != nullptr && Jni::findClass(HostActivityClass) && Jni::findClass(VelmoraBridgeClass);
            std::lock_guard lock(mutex);
            found.push_back(ok);
        });
    }
    // Joining guarantees that every thread has ended before the results are read and the Java
    // threads are counted again.
    for (auto& t : threads) t.join();
    EXPECT_EQ(found, std::vector<bool>(8, true));
    EXPECT_EQ(activeThreads(), before);
}

}  // namespace
