/*
 * Follows reward reports from Java threads to the C++ listener. JavaHalf::fireRewards makes the
 * reports, which wait in the engine's TaskQueue until runFrameStart drains it on the engine
 * thread; only then do LockManage and the registered listener change or hear anything. The
 * Recorder turns the callbacks into a string, so one comparison checks their number, order and
 * receiver. The tests therefore go in a fixed order: report, check that nothing happened yet, run
 * the frame, then check the effects.
 */
#include "bridge_fixture.h"
#include "engine/jni.h"
#include "services/Velmora.h"

#include <memory>
#include <string>
#include <thread>

namespace {

using testsupport::JavaHalf;

// Writes one letter per callback (L loaded, F failed, E earned), after its name.
struct Recorder : VelmoraRewardListener {
    explicit Recorder(std::string name, std::string* out) : name(std::move(name)), out(out) {}
    void onRewardAdLoaded() override { note('L'); }
    void onRewardAdFailedToLoad() override { note('F'); }
    void onUserEarnedReward() override { note('E'); }
    void note(char letter) {
        *out += name + letter + " ";
        // Only a flag is set here, and the test checks it after the frame.
        if (std::this_thread::get_id() != engineThread) offEngineThread = true;
        // The exchange empties the member before the function runs, so a callback caused by that
        // function cannot start it again.
        if (then) std::exchange(then, nullptr)();
    }

    std::string name;
    std::string* out;
    // Taken when the recorder is built, so it has to be built on the engine thread.
    std::thread::id engineThread = std::this_thread::get_id();
    bool offEngineThread = false;
    std::function<void()> then;  // runs once, inside the next callback
};

void runFrameStart() { engine::TaskQueue::instance().runPending(); }

TEST_F(BridgeTest, RewardEffectsComeOnTheNextFrameOnTheEngineThreadInArrivalOrder) {
    std::string seen;
    Recorder a("a", &seen);
    Velmora::setVelmoraRewardListener(&a);
    // An empty answer means that Java accepted all the letters; otherwise the text says what went
    // wrong.
    ASSERT_EQ(JavaHalf::fireRewards({"LFE"}), "");
    ASSERT_EQ(JavaHalf::fireRewards({"EL"}), "");
    EXPECT_EQ(seen, "");
    EXPECT_FALSE(LockManage);
    runFrameStart();
    EXPECT_EQ(seen, "aL aF aE aE aL ");
    EXPECT_TRUE(LockManage);
    EXPECT_FALSE(a.offEngineThread);
    runFrameStart();
    EXPECT_EQ(seen, "aL aF aE aE aL ") << "each report takes effect once";
}

TEST_F(BridgeTest, TheRunnersRewardCommandReportsOneEvent) {
    std::string seen;
    Recorder a("a", &seen);
    Velmora::setVelmoraRewardListener(&a);
    for (const char* kind : {"earned", "failed", "loaded"}) {
        EXPECT_EQ(engine::Jni::callStaticString(testsupport::RewardedAdmobClass, "fireReward",
                                                "(Ljava/lang/String;)Ljava/lang/String;", kind),
                  "")
            << kind;
    }
    // An unknown kind is reported back as text and queues nothing, so the string below holds just
    // three entries.
    EXPECT_EQ(engine::Jni::callStaticString(testsupport::RewardedAdmobClass, "fireReward",
                                            "(Ljava/lang/String;)Ljava/lang/String;", "bogus"),
              "unknown reward kind bogus");
    runFrameStart();
    EXPECT_EQ(seen, "aE aF aL ");
}

TEST_F(BridgeTest, TheListenerIsTheOneRegisteredWhenTheEffectRuns) {
    std::string seen;
    Recorder a("a", &seen), b("b", &seen);

    ASSERT_EQ(JavaHalf::fireRewards({"E"}), "");
    Velmora::setVelmoraRewardListener(&a);
    runFrameStart();
    EXPECT_EQ(seen, "aE ") << "registered after the report, before the frame";

    ASSERT_EQ(JavaHalf::fireRewards({"E"}), "");
    Velmora::removeVelmoraRewardListener();
    runFrameStart();
    EXPECT_EQ(seen, "aE ") << "removed before the frame: nobody hears it";

    Velmora::setVelmoraRewardListener(&a);
    Velmora::setVelmoraRewardListener(&b);
    ASSERT_EQ(JavaHalf::fireRewards({"EE"}), "");
    // The listener removes itself during the first of two reports drained in the same frame. The
    // second must look up the listener afresh and find none.
    b.then = [] { Velmora::removeVelmoraRewardListener(); };
    runFrameStart();
    EXPECT_EQ(seen, "aE bE ") << "the replaced listener is not called; the second report finds none";

    ASSERT_EQ(JavaHalf::fireRewards({"L"}), "");
    runFrameStart();
    EXPECT_TRUE(LockManage) << "loaded with no listener";
}

TEST_F(BridgeTest, ADestroyedListenerIsNeverCalled) {
    std::string seen;
    auto a = std::make_unique<Recorder>("a", &seen);
    Recorder b("b", &seen);

    Velmora::setVelmoraRewardListener(a.get());
    ASSERT_EQ(JavaHalf::fireRewards({"LFE"}), "");
    a.reset();
    // No remove call was made: destroying the listener clears its own registration, and the queued
    // reports then find nobody.
    EXPECT_EQ(velmoraRewardListener, nullptr);
    runFrameStart();
    EXPECT_EQ(seen, "");
    EXPECT_TRUE(LockManage);

    a = std::make_unique<Recorder>("a", &seen);
    // The new recorder a is never registered, so its destruction must leave b in place.
    Velmora::setVelmoraRewardListener(&b);
    a.reset();
    EXPECT_EQ(velmoraRewardListener, &b) << "only the registered listener takes its registration back";
}

// The callbacks carry nothing, so one thread mixes L and F while the others send only E:
// the order of the first thread's reports must survive the merge, and nothing may be lost.
TEST_F(BridgeTest, ReportsFromManyJavaThreadsAllArriveEachThreadInItsOrder) {
    std::string mixed;
    unsigned state = 12345;
    for (int i = 0; i < 1000; ++i) {
        // A small generator with a fixed start gives the same mixture on each run. Unsigned
        // arithmetic wraps by definition, and bit 16 is used because the low bits of such a
        // generator repeat quickly.
        state = state * 1103515245u + 12345u;
        mixed += (state >> 16) & 1 ? 'L' : 'F';
    }
    const std::string earned(1000, 'E');
    std::string seen;
    // The name is empty because the count below looks at single letters, and a name containing L,
    // F or E would be mistaken for callbacks.
    Recorder a("", &seen);
    Velmora::setVelmoraRewardListener(&a);

    ASSERT_EQ(JavaHalf::fireRewards({mixed, earned, earned}), "");
    EXPECT_EQ(seen, "");
    // Three strings of 1000 letters make 3000 tasks: reports are queued one by one and never
    // merged.
    EXPECT_EQ(engine::TaskQueue::instance().pending(), 3000u);
    runFrameStart();

    std::string mixedSeen;
    std::size_t earnedSeen = 0;
    for (char c : seen) {
        if (c == 'L' || c == 'F') mixedSeen += c;
        if (c == 'E') ++earnedSeen;
    }
    EXPECT_EQ(mixedSeen, mixed);
    EXPECT_EQ(earnedSeen, 2000u);
    EXPECT_FALSE(a.offEngineThread);
}

}  // namespace
