// Stand-ins that let the game link until the engine's particle systems land:
// weak, so the engine's own definitions replace them as soon as they are built in.
#include "engine/particle_system.h"

namespace engine {

__attribute__((weak)) ParticleSystemQuad* ParticleSystemQuad::create(const std::string&) { return nullptr; }
__attribute__((weak)) void ParticleSystemQuad::stopSystem() {}
__attribute__((weak)) void ParticleSystemQuad::resetSystem() {}

}  // namespace engine
