// The RewardBurst: the celebration at the end of a step, a particle burst at a point with a
// completion sound and a praise voice shortly after.
#pragma once

#include <array>

namespace engine {
class Node;
}

namespace kit {

// What a screen's burst is made of: the particle files one of which is drawn at random, how
// long it emits, its z, the completion sound and the delay of the praise voice.
struct RewardBurstLook {
    std::array<const char*, 3> files;
    float duration;
    int z;
    const char* sound;
    float praiseAfter;
};

// The bath's burst: "newParticles_1.plist", "bigpostcard.plist" or "Back_Level_Button.plist",
// 0.9 s, z 50, "Change_Sound.mp3", praise 0.2 s later.
inline constexpr RewardBurstLook BathBurst{
    {"newParticles_1.plist", "bigpostcard.plist", "Back_Level_Button.plist"}, 0.9f, 50, "Change_Sound.mp3", 0.2f};

// The burst without its voice, in this order: arc4random() mod 3 picks the file; a particle
// system from it is placed at (x, y) of `screen`, scale 1, with the look's duration, and added
// at the look's z (it stays a child after it has finished); the sound plays. The caller
// schedules its praise voice (RewardBurstLook::praiseAfter), as its own member function.
void burstParticles(engine::Node* screen, const RewardBurstLook& look, float x, float y);

// The whole burst: burstParticles, then the screen's praise function scheduled once after the
// look's delay (a burst while one is pending keeps one voice).
template <class Screen>
void rewardBurst(Screen* screen, const RewardBurstLook& look, float x, float y, void (Screen::*praise)(float)) {
    burstParticles(screen, look, x, y);
    screen->scheduleOnce(praise, look.praiseAfter);
}

}  // namespace kit
