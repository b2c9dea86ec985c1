// The game's door to the host activity for sharing, rating, the app-open ad, analytics
// events and the video channel.
#pragma once

#include "engine/layer.h"

#include <string>

namespace engine {
class Scene;
}

inline constexpr const char* HostActivityClass = "com/fenwyth/puppycare/HostActivity";

// Only the static operations are used; nothing builds the layer.
class AdSponsor : public engine::Layer {
public:
    static engine::Scene* createScene();
    static AdSponsor* create();
    bool init() override;
    const char* typeName() const override { return "AdSponsor"; }

    static void shareGame();
    static void RateGame();
    static void AppOpenMethod();
    static void setFirebaseEvent(std::string text);
    static void showSponsorAds();
    static void showVideoSponsorAds();
    // Empty when the host cannot be asked or answers null.
    static std::string Show_Level_No(int number);
};
