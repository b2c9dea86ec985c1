// The particle-file reader on any file content; a file it reads is applied to an emitter that
// then throws its particles for a few frames.
#include "engine/director.h"
#include "engine/log.h"
#include "engine/particle_system.h"
#include "engine/scene.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    engine::ParticleProperties properties;
    if (!engine::readParticleProperties({reinterpret_cast<const char*>(data), size}, properties)) return 0;
    auto* director = engine::Director::getInstance();
    director->resetForTests();
    engine::Scene* scene = engine::Scene::create();
    engine::ParticleSystemQuad* particles = engine::ParticleSystemQuad::create();
    particles->applyProperties(properties);
    particles->setPosition({384, 512});
    scene->addChild(particles);
    director->runWithScene(scene);
    for (int frame = 0; frame < 4; ++frame) director->mainLoop();
    director->resetForTests();
    engine::Log::instance().clear();
    return 0;
}
