/*
 * Creates sprites and particle systems, positions them and adds them to a parent, handing each
 * back for further set-up.
 */
#include "activities/common/sprite_placer.h"

#include "engine/particle_system.h"
#include "engine/sprite.h"

namespace kit {

engine::Sprite* addSpriteAt(engine::Node* parent, const std::string& picture, engine::Vec2 position, int z) {
    auto* sprite = engine::Sprite::create(picture);
    sprite->setPosition(position);
    parent->addChild(sprite, z);
    return sprite;
}

engine::Sprite* addHiddenAt(engine::Node* parent, const std::string& picture, engine::Vec2 position, int z) {
    engine::Sprite* sprite = addSpriteAt(parent, picture, position, z);
    // Only the visible flag differs from addSpriteAt: the sprite is already in the tree at its
    // place, so showing it is all that a later step has to do.
    sprite->setVisible(false);
    return sprite;
}

engine::ParticleSystemQuad* addEndlessParticle(engine::Node* parent, const std::string& file, engine::Vec2 position,
                                               int z) {
    auto* particles = engine::ParticleSystemQuad::create(file);
    // Set after create, so it replaces the duration that came with the file.
    particles->setDuration(engine::ParticleSystemQuad::kDurationInfinity);
    particles->setPosition(position);
    parent->addChild(particles, z);
    return particles;
}

}  // namespace kit
