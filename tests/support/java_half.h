// The Java half in tests: one in-process JVM per test process running the stand-in classes,
// and handles on what they recorded and on what they answer.
#pragma once

#include <optional>
#include <string>

namespace testsupport {

inline constexpr const char* StandInsClass = "com/fenwyth/puppycare/StandIns";
inline constexpr const char* RewardedAdmobClass = "com/sdk/velmora/VelmoraRewardedAdmob";

class JavaHalf {
public:
    // Starts the JVM on first use (on the calling thread, which acts as the engine's thread).
    static bool start();
    // Default answers, an empty call log, nothing throwing, no redirects, no call-log hook.
    static void reset();

    // Every call the stand-ins received, one "Class.method(args)" a line.
    static std::string log();
    // How many times `call` (a part of a log line, such as "RewardVideoAD") stands in the log.
    static int calls(const std::string& call);
    static void clearLog();
    // Makes "Class.method" throw from now on.
    static void throwFrom(const std::string& qualifiedMethod);
    // Calls a static setter taking a Java string; nullopt passes null.
    static void setText(const char* cls, const char* setter, std::optional<std::string> text);
    // Reports rewarded-video events from Java threads, one pattern a thread (letters L, F, E);
    // answers "" when all were reported, else why not.
    static std::string fireRewards(const std::initializer_list<std::string>& patterns);
    // True when no Java exception is pending on the calling thread.
    static bool noPendingException();
};

}  // namespace testsupport
