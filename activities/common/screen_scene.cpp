/*
 * Wraps a layer in a new scene and finds such a layer again among a scene's children, using its
 * type name to tell a screen from the engine's own layers.
 */
#include "activities/common/screen_scene.h"

#include "engine/layer.h"
#include "engine/scene.h"

#include <algorithm>
#include <array>

namespace kit {

bool isEngineType(std::string_view typeName) {
    // Whole names are compared, so "LayerColor" needs an entry beside "Layer".
    static constexpr std::array<std::string_view, 16> engineTypes = {
        "Node", "Scene", "TransitionFade", "Layer", "LayerColor", "Sprite", "Label", "Button",
        "ScrollView", "ProgressTimer", "Clipping", "DrawNode", "RenderTexture", "Particles", "Skeleton", "",
    };
    return std::find(engineTypes.begin(), engineTypes.end(), typeName) != engineTypes.end();
}

engine::Layer* screenLayerOf(const engine::Scene* scene) {
    if (!scene) return nullptr;
    // The cast drops children that are not layers, then the name test drops plain engine layers;
    // the first child to pass both wins.
    for (engine::Node* child : scene->getChildren())
        if (auto* layer = dynamic_cast<engine::Layer*>(child); layer && !isEngineType(layer->typeName())) return layer;
    return nullptr;
}

engine::Scene* sceneHolding(engine::Layer* layer) {
    auto* scene = engine::Scene::create();
    if (scene && layer) scene->addChild(layer);
    return scene;
}

}  // namespace kit
