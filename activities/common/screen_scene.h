// The scene around a screen: every screen's createScene is one new scene holding its layer, and
// the one lookup of that layer that the activity switch, the runner and the tests share.
#pragma once

#include <string_view>

namespace engine {
class Layer;
class Scene;
}  // namespace engine

namespace kit {

// True for the type names of the engine's own nodes ("Layer", "Sprite", "Scene", ...; and the
// empty name), which never name a screen: a screen class reports its own name.
bool isEngineType(std::string_view typeName);

// The screen of a scene: its first child that is a layer of a game class (a layer whose type
// name is not the engine's). Null for no scene, or for a scene holding only engine nodes, so a
// bare layer is never taken for a screen. A pushed scene's screen is its own.
engine::Layer* screenLayerOf(const engine::Scene* scene);

// A new scene holding `layer` as its only child. A layer that failed to build (null) is not
// added, so the caller gets an empty scene, which the activity switch refuses to open. Null
// only when the engine cannot make a scene at all.
engine::Scene* sceneHolding(engine::Layer* layer);

}  // namespace kit
