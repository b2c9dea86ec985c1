// Which screen is running: the class name a screen reports, as `expect screen` and the trace's
// `scene` line read it.
#pragma once

#include <string>

namespace engine {
class Scene;
}

namespace runner {

// The running screen's class: the class of the scene's screen layer (kit::screenLayerOf), else
// the scene's own type when that is the game's, else empty.
std::string screenClassOf(const engine::Scene* scene);

}  // namespace runner
