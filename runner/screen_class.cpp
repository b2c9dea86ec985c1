#include "runner/screen_class.h"

#include "engine/scene.h"

#include <algorithm>
#include <array>

namespace runner {

bool isEngineType(std::string_view typeName) {
    static constexpr std::array<std::string_view, 16> engineTypes = {
        "Node", "Scene", "TransitionFade", "Layer", "LayerColor", "Sprite", "Label", "Button",
        "ScrollView", "ProgressTimer", "Clipping", "DrawNode", "RenderTexture", "Particles", "Skeleton", "",
    };
    return std::find(engineTypes.begin(), engineTypes.end(), typeName) != engineTypes.end();
}

std::string screenClassOf(const engine::Scene* scene) {
    if (!scene) return {};
    for (const engine::Node* child : scene->getChildren())
        if (!isEngineType(child->typeName())) return child->typeName();
    if (!isEngineType(scene->typeName())) return scene->typeName();
    return {};
}

}  // namespace runner
