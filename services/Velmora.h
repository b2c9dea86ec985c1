// The game's door to the ad SDK's Java bridge class, and the registration of the one screen
// that hears how a rewarded video went.
#pragma once

#include "services/VelmoraRewardListener.h"

inline constexpr const char* VelmoraBridgeClass = "com/sdk/velmora/VelmoraBridge";

class Velmora {
public:
    enum rectangleBannerPostion { Top = 1 };

    // Questions: true only for the answer "YES"; false when the SDK cannot be asked.
    static bool isIconADLoaded();
    static bool isInterstitalADLoaded();
    static bool isOverlayADLoaded();
    // The banner height in device pixels, read like a stream reads an int; 0 without an answer.
    static int getBannerHeight();

    static void ShowOverlayAD();
    static void showMoreApps();
    static void showRewardAds();
    static void showAppOpenAD();
    static void showBannerAdsTop();
    static void showBannerAdsBottom();
    static void hideBannerAds();
    static void showInterstitialAds();
    static void showRectangleBanner(rectangleBannerPostion position);
    static void hideRectangleBanner();
    // (x, y) is the centre of a w by h box in design units; the SDK gets it in device pixels.
    static void showIconAd(float x, float y, float w, float h);
    static void hideIconAd();

    static void setVelmoraRewardListener(VelmoraRewardListener* listener);
    static void removeVelmoraRewardListener();
};
