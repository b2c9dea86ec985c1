// The runner's side of the Java half: starting the in-process JVM with the stand-in classes,
// setting what they answer, telling them the game time, and reporting rewarded videos.
#pragma once

#include "runner/script.h"

#include <string>

namespace runner {

class JavaStandIns {
public:
    // Starts the process's JVM with the stand-ins, or adopts the one already running, and lets
    // the game reach Java. False when no JVM could be started.
    static bool start();
    // Every Java lookup of the game fails from now on, as on a host that lacks the methods.
    static void shutOff();

    // The stand-ins start afresh, answer the command line's start mode, banner height and
    // icon advertisement, and read the game time from the runner's clock.
    static void configure(int startMode, int bannerPixels, bool iconAd);
    // Sets that clock: no call into Java, so it costs nothing in a frame that makes none.
    static void tellGameTime(double seconds);
    // The stand-ins keep every call they receive for tests to read; the runner reads none.
    static void forgetCalls();
    // Reports the event from a Java thread and waits for that thread; "" or why it was not reported.
    static std::string fireReward(RewardEvent event);

    // True on a thread inside one of the runner's own calls above, which the trace leaves out.
    static bool inOwnCall();

private:
    // False when the stand-ins could not be handed the clock.
    static bool shareClock();
};

}  // namespace runner
