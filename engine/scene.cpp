/*
 * Builds a scene as a design-sized node whose anchor sits at its middle but is ignored for its
 * position.
 */
#include "engine/scene.h"

#include "engine/view.h"

namespace engine {

Scene* Scene::create() { return createAutoreleased<Scene>(); }

bool Scene::init() {
    if (!Node::init()) return false;
    setContentSize(kDesignSize);
    setAnchorPoint({0.5f, 0.5f});
    setIgnoreAnchorPointForPosition(true);
    return true;
}

}  // namespace engine
