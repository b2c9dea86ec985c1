// The activity switch: turns the activity number LEVELNO into the running activity. Every
// place that starts an activity (lists, pickers, pop-ups, the between-activities screen) runs it.
#pragma once

#include "activities/common/screen_scene.h"

#include <functional>

namespace engine {
class Layer;
class Scene;
}  // namespace engine

// The activity's own factory for n in 1..10: a new scene holding its fully built layer.
// Null for any other n and for an activity that is not part of the game yet.
engine::Scene* createActivityScene(int n);

// The colouring book's painting screen for the page select_scatch names, for the screens that
// pick a page themselves (the legacy page grid): a new scene holding it, empty when it could
// not be built.
engine::Scene* createPaintingScene();

// Opens the activity LEVELNO names. The new scene takes the place of the whole scene stack,
// so a screen pushed over an activity leaves nothing behind it. When LEVELNO is not 1..10, or
// the factory yields no scene or a scene without a screen layer, the running scene stays.
// Returns whether a scene change was asked.
bool OpenLevel();

// The screen layer of a scene is kit::screenLayerOf, the lookup the runner and the tests share.
using kit::screenLayerOf;

// Tests only: stands a factory in for activity n until resetActivityFactoriesForTests();
// an empty function removes it. The game itself never registers one.
void setActivityFactoryForTests(int n, std::function<engine::Scene*()> factory);
// Tests only: the same for the painting screen of createPaintingScene.
void setPaintingFactoryForTests(std::function<engine::Scene*()> factory);
void resetActivityFactoriesForTests();
