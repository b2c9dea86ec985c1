/*
 * Tries the scene's screen layer before the scene's own type, and gives an empty string for a null
 * scene.
 */
#include "runner/screen_class.h"

#include "activities/common/screen_scene.h"
#include "engine/layer.h"
#include "engine/scene.h"

namespace runner {

std::string screenClassOf(const engine::Scene* scene) {
    if (!scene) return {};
    if (const engine::Layer* layer = kit::screenLayerOf(scene)) return layer->typeName();
    if (!kit::isEngineType(scene->typeName())) return scene->typeName();
    return {};
}

}  // namespace runner
