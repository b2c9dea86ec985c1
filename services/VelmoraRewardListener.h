// What a screen that offers rewarded videos implements to hear how its video went.
#pragma once

class VelmoraRewardListener {
public:
    virtual void onRewardAdLoaded() = 0;
    virtual void onRewardAdFailedToLoad() = 0;
    virtual void onUserEarnedReward() = 0;

protected:
    VelmoraRewardListener() = default;
    VelmoraRewardListener(const VelmoraRewardListener&) = default;
    VelmoraRewardListener& operator=(const VelmoraRewardListener&) = default;
    // A destroyed screen is never called back: it takes back its own registration.
    ~VelmoraRewardListener();
};
