// The scene around a screen: every screen's createScene is one new scene holding its layer.
#pragma once

namespace engine {
class Layer;
class Scene;
}  // namespace engine

namespace kit {

// A new scene holding `layer` as its only child. A layer that failed to build (null) is not
// added, so the caller gets an empty scene, which the activity switch refuses to open. Null
// only when the engine cannot make a scene at all.
engine::Scene* sceneHolding(engine::Layer* layer);

}  // namespace kit
