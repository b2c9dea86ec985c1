// Which screen is running: the class name a screen reports, as `expect screen` and the trace's
// `scene` line read it.
#pragma once

#include <string>
#include <string_view>

namespace engine {
class Scene;
}

namespace runner {

// The engine's own node types, which never name a screen.
bool isEngineType(std::string_view typeName);

// The running screen's class: the first child of the scene whose type is the game's own
// (a screen layer), else the scene's own type when that is the game's, else empty.
std::string screenClassOf(const engine::Scene* scene);

}  // namespace runner
