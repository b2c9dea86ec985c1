// Placed nodes: a picture or a particle system at a design point under a parent, the way every
// screen lays out.
#pragma once

#include "engine/geometry.h"

#include <string>

namespace engine {
class Node;
class ParticleSystemQuad;
class Sprite;
}  // namespace engine

namespace kit {

// A new sprite of `picture` at `position` in the parent's space, added at local z `z`. A
// picture missing from the assets still yields a sprite (the catalogue's size or a placeholder),
// so the screen builds whatever the asset folder holds.
engine::Sprite* addSpriteAt(engine::Node* parent, const std::string& picture, engine::Vec2 position, int z = 0);

// The same sprite, hidden until a step shows it. Hidden sprites still hit-test.
engine::Sprite* addHiddenAt(engine::Node* parent, const std::string& picture, engine::Vec2 position, int z = 0);

// A tool's particle system from `file` that emits until stopped (duration -1), at `position`
// in the parent's space and local z `z`; shown, so a screen whose particles wait for their tool
// hides it.
engine::ParticleSystemQuad* addEndlessParticle(engine::Node* parent, const std::string& file, engine::Vec2 position,
                                               int z = 0);

}  // namespace kit
