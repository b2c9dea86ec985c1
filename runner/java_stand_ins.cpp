#include "runner/java_stand_ins.h"

#include "engine/jni.h"
#include "java_paths.h"
#include "services/AdSponsor.h"
#include "services/Velmora.h"

namespace runner {
namespace {

constexpr const char* standInsClass = "com/fenwyth/puppycare/StandIns";
constexpr const char* rewardedClass = "com/sdk/velmora/VelmoraRewardedAdmob";
// A class name no class loader can find: lookups redirected to it fail.
constexpr const char* missingClass = "com/fenwyth/puppycare/NoJavaHalf";

thread_local bool ownCall = false;

class OwnCall {
public:
    OwnCall() { ownCall = true; }
    ~OwnCall() { ownCall = false; }
    OwnCall(const OwnCall&) = delete;
    OwnCall& operator=(const OwnCall&) = delete;
};

}  // namespace

bool JavaStandIns::start() {
    engine::Jni::clearRedirects();
    return engine::Jni::startJvm(engine::paths::javaStandIns,
                                 {std::string("-Dpuppycare.lib=") + engine::paths::gameLibrary, "-XX:+UseSerialGC",
                                  "-XX:TieredStopAtLevel=1"});
}

void JavaStandIns::shutOff() {
    // A process that never started a JVM fails every lookup already; one that did (a test that
    // plays several runs) is cut off from every class the game names.
    for (const char* cls : {VelmoraBridgeClass, HostActivityClass, rewardedClass})
        engine::Jni::redirectClass(cls, missingClass);
}

void JavaStandIns::configure(int startMode, int bannerPixels, bool iconAd) {
    const OwnCall own;
    engine::Jni::callStaticVoid(standInsClass, "reset", "()V");
    engine::Jni::callStaticVoid(HostActivityClass, "setStartMode", "(I)V", startMode);
    engine::Jni::callStaticVoid(VelmoraBridgeClass, "setBannerHeight", "(Ljava/lang/String;)V",
                                std::to_string(bannerPixels));
    engine::Jni::callStaticVoid(VelmoraBridgeClass, "setIconAnswer", "(Ljava/lang/String;)V",
                                std::string(iconAd ? "YES" : "NO"));
}

void JavaStandIns::tellGameTime(double seconds) {
    const OwnCall own;
    engine::Jni::callStaticVoid(standInsClass, "setGameTime", "(D)V", seconds);
}

void JavaStandIns::forgetCalls() {
    const OwnCall own;
    engine::Jni::callStaticVoid(standInsClass, "clearLog", "()V");
}

std::string JavaStandIns::fireReward(RewardEvent event) {
    const OwnCall own;
    const char* kind = event == RewardEvent::Loaded ? "loaded" : event == RewardEvent::Failed ? "failed" : "earned";
    const auto why = engine::Jni::callStaticString(rewardedClass, "fireReward", "(Ljava/lang/String;)Ljava/lang/String;",
                                                   std::string(kind));
    if (!why) return "the ad SDK's stand-in cannot be reached";
    return *why;
}

bool JavaStandIns::inOwnCall() { return ownCall; }

}  // namespace runner
