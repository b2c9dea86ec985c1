#include "activities/common/screen_scene.h"

#include "engine/layer.h"
#include "engine/scene.h"

namespace kit {

engine::Scene* sceneHolding(engine::Layer* layer) {
    auto* scene = engine::Scene::create();
    if (scene && layer) scene->addChild(layer);
    return scene;
}

}  // namespace kit
