// Stand-ins that let the game link until the engine's labels and particle systems land:
// weak, so the engine's own definitions replace them as soon as they are built in.
#include "engine/label.h"
#include "engine/particle_system.h"

namespace engine {

__attribute__((weak)) Label* Label::createWithSystemFont(const std::string&, const std::string&, float,
                                                         const Size&, TextHAlignment, TextVAlignment) {
    return nullptr;
}
__attribute__((weak)) void Label::setString(const std::string&) {}
__attribute__((weak)) ParticleSystemQuad* ParticleSystemQuad::create(const std::string&) { return nullptr; }
__attribute__((weak)) void ParticleSystemQuad::stopSystem() {}
__attribute__((weak)) void ParticleSystemQuad::resetSystem() {}

}  // namespace engine
