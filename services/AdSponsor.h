// The game's door to the host activity for sharing, rating, the app-open ad, analytics
// events and the video channel.
#pragma once

#include <string>

inline constexpr const char* HostActivityClass = "com/fenwyth/puppycare/HostActivity";

class AdSponsor {
public:
    static void shareGame();
    static void RateGame();
    static void AppOpenMethod();
    static void setFirebaseEvent(std::string text);
    static void showSponsorAds();
    static void showVideoSponsorAds();
    // Empty when the host cannot be asked or answers null.
    static std::string Show_Level_No(int number);
};
