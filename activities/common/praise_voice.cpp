/*
 * Plays one praise file, chosen by a random index into PraiseVoices.
 */
#include "activities/common/praise_voice.h"

#include "engine/audio.h"
#include "engine/random.h"

namespace kit {

// The remainder by size() is 0 to 9, so it always names an entry.
void playRandomPraise() { engine::AudioEngine::play2d(PraiseVoices[engine::Random::arc4random() % PraiseVoices.size()]); }

}  // namespace kit
