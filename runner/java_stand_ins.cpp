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

// The game time the stand-ins read, written by the engine thread between frames and read by
// Java on that thread during them.
double sharedClock = 0;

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
    // A small heap keeps a long run's resident memory level: the stand-ins' garbage is collected
    // within a few megabytes instead of growing into a default heap sized by the machine.
    return engine::Jni::startJvm(engine::paths::javaStandIns,
                                 {std::string("-Dpuppycare.lib=") + engine::paths::gameLibrary, "-XX:+UseSerialGC",
                                  "-XX:TieredStopAtLevel=1", "-Xms4m", "-Xmx16m"});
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
    shareClock();
}

void JavaStandIns::tellGameTime(double seconds) { sharedClock = seconds; }

bool JavaStandIns::shareClock() {
    const OwnCall own;
    sharedClock = 0;
    const auto method = engine::StaticMethod::find(standInsClass, "shareClock", "(Ljava/nio/ByteBuffer;)V");
    if (!method) return false;
    JNIEnv* env = method.env();
    engine::LocalRef<jobject> buffer(env, env->NewDirectByteBuffer(&sharedClock, sizeof sharedClock));
    if (!buffer) {
        env->ExceptionClear();
        return false;
    }
    env->CallStaticVoidMethod(method.cls(), method.id(), buffer.get());
    if (!env->ExceptionCheck()) return true;
    env->ExceptionClear();
    return false;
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
