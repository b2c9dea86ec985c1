/*
 * Starts a particle burst with its sound at a point of the screen.
 */
#include "activities/common/reward_burst.h"

#include "activities/common/action_shorthands.h"
#include "engine/particle_system.h"
#include "engine/random.h"

namespace kit {

void burstParticles(engine::Node* screen, const RewardBurstLook& look, float x, float y) {
    using engine::ParticleSystemQuad;
    // The remainder is 0, 1 or 2, so each of a look's three file names can be drawn and none may
    // be left out.
    ParticleSystemQuad* burst = ParticleSystemQuad::create(look.files[engine::Random::arc4random() % look.files.size()]);
    burst->setPosition(x, y);
    burst->setScale(1);
    burst->setDuration(look.duration);
    screen->addChild(burst, look.z);
    play(look.sound);
}

}  // namespace kit
