#include "services/Velmora.h"

#include "app/GameGlobals.h"
#include "engine/jni.h"
#include "engine/tasks.h"

#include <cctype>
#include <climits>
#include <cmath>
#include <string>
#include <string_view>

namespace {

bool ask(const char* method) {
    return engine::Jni::callStaticString(VelmoraBridgeClass, method, "()Ljava/lang/String;").value_or("") == "YES";
}

void order(const char* method) { engine::Jni::callStaticVoid(VelmoraBridgeClass, method, "()V"); }

// Leading white space, an optional sign, then digits up to the first other character;
// beyond the int range the nearest limit, as stream extraction gives.
int parseHeight(std::string_view text) {
    std::size_t i = 0;
    while (i < text.size() && std::isspace(static_cast<unsigned char>(text[i]))) ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
    long long value = 0;
    bool digits = false;
    for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
        digits = true;
        if (value <= static_cast<long long>(INT_MAX) + 1) value = value * 10 + (text[i] - '0');
    }
    if (!digits) return 0;
    if (negative) return value > static_cast<long long>(INT_MAX) + 1 ? INT_MIN : static_cast<int>(-value);
    return value > INT_MAX ? INT_MAX : static_cast<int>(value);
}

// Truncates toward zero like a plain cast, but without its undefined behaviour for values
// outside the int range or NaN.
int toPixels(float v) {
    if (std::isnan(v)) return 0;
    if (v >= 2147483648.f) return INT_MAX;
    if (v <= -2147483648.f) return INT_MIN;
    return static_cast<int>(v);
}

// The box of design-space centre (x, y) and size w by h, in device pixels from the top-left
// corner, with the stretch-to-fill scale of the 768 by 1024 design space.
void sendIconBox(float x, float y, float w, float h) {
    const float sx = ResolutionSize.width / 768.f;
    const float sy = ResolutionSize.height / 1024.f;
    engine::Jni::callStaticVoid(VelmoraBridgeClass, "showIconAd", "(IIII)V", toPixels((x - w / 2) * sx),
                                toPixels((1024.f - y - h / 2) * sy), toPixels(w * sx), toPixels(h * sy));
}

}  // namespace

bool Velmora::isIconADLoaded() { return ask("isIconLoaded"); }
bool Velmora::isInterstitalADLoaded() { return ask("isLoadinterstitialAd"); }
bool Velmora::isOverlayADLoaded() { return ask("isAlertLoaded"); }

int Velmora::getBannerHeight() {
    return parseHeight(engine::Jni::callStaticString(VelmoraBridgeClass, "bannerHeight", "()Ljava/lang/String;").value_or(""));
}

void Velmora::ShowOverlayAD() { order("ShowAlertAD"); }
void Velmora::showMoreApps() { order("moreApps"); }
void Velmora::showRewardAds() { order("RewardVideoAD"); }
void Velmora::showAppOpenAD() { order("AppOpenAD"); }
void Velmora::showBannerAdsTop() { order("bannerAdTop"); }
void Velmora::showBannerAdsBottom() { order("bannerAdBottom"); }
void Velmora::hideBannerAds() { order("hideBanner"); }
void Velmora::showInterstitialAds() { order("interstitialAd"); }
void Velmora::hideRectangleBanner() { order("rectangleBannerHide"); }

void Velmora::showRectangleBanner(rectangleBannerPostion position) {
    engine::Jni::callStaticVoid(VelmoraBridgeClass, "showRectangleBanner", "(I)V", static_cast<int>(position));
}

void Velmora::showIconAd(float x, float y, float w, float h) { sendIconBox(x, y, w, h); }
void Velmora::hideIconAd() { sendIconBox(0, 0, 0, 0); }

void Velmora::setVelmoraRewardListener(VelmoraRewardListener* listener) { velmoraRewardListener = listener; }
void Velmora::removeVelmoraRewardListener() { velmoraRewardListener = nullptr; }

// The SDK reports rewarded videos on threads of its own. Each report is only handed to the
// engine's thread, which acts on it at the start of its next frame, in arrival order, with
// the listener registered at that moment.
namespace {

void rewardLoaded() {
    LockManage = true;
    if (auto* listener = velmoraRewardListener) listener->onRewardAdLoaded();
}

void rewardFailed() {
    if (auto* listener = velmoraRewardListener) listener->onRewardAdFailedToLoad();
}

void rewardEarned() {
    if (auto* listener = velmoraRewardListener) listener->onUserEarnedReward();
}

// No C++ exception may unwind into the JVM; only when memory runs out is a report lost.
void handOver(void (*effect)()) noexcept {
    try {
        engine::TaskQueue::instance().post(effect);
    } catch (...) {
    }
}

}  // namespace

extern "C" {

JNIEXPORT void JNICALL Java_com_sdk_velmora_VelmoraRewardedAdmob_VelmoraOnRewardADLoaded(JNIEnv*, jclass) {
    handOver(rewardLoaded);
}

JNIEXPORT void JNICALL Java_com_sdk_velmora_VelmoraRewardedAdmob_VelmoraOnRewardAdFailedToLoad(JNIEnv*, jclass) {
    handOver(rewardFailed);
}

JNIEXPORT void JNICALL Java_com_sdk_velmora_VelmoraRewardedAdmob_VelmoraOnUserEarnedReward(JNIEnv*, jclass) {
    handOver(rewardEarned);
}

// Lets the JVM bind the callbacks above inside an executable that links the game statically
// and embeds the JVM (tests, runner): there System.load of libpuppycare.so finds this function
// in the process, takes the library as built in and looks the Java_... functions up in the
// executable. A JVM that loads the shared library itself, as on the device, never calls it.
JNIEXPORT jint JNICALL JNI_OnLoad_puppycare(JavaVM*, void*) { return JNI_VERSION_1_8; }

}  // extern "C"
