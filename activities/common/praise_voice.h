// The PraiseVoice: the ten praise files, in the one order the hint layer cycles through and the
// bath draws from.
#pragma once

#include <array>

namespace kit {

inline constexpr std::array<const char*, 10> PraiseVoices = {
    "amazing.mp3",   "awesome.mp3",   "perfect.mp3",
    "fantastic.mp3", "great.mp3",     "welldone.mp3",
    "wonderful.mp3", "you_are_very_telented.mp3", "you_have_got_skills.mp3",
    "excellent.mp3",
};

// Plays the voice arc4random() mod 10 names; the same voice may come twice in a row and there
// is no rate limit.
void playRandomPraise();

}  // namespace kit
