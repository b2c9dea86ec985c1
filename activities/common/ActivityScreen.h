// What every activity screen does alike when it is built: its scene wrapper, its opening
// (analytics name, banner squeeze, reward listener dropped, its own top bar) and its sprite placers.
#pragma once

#include "engine/geometry.h"
#include "engine/layer.h"
#include "engine/scene.h"
#include "engine/sprite.h"

#include <string>

class coin_panal;

namespace activity {

// The screen's scene; a screen that could not be built adds nothing, so the activity switch
// sees a scene without a screen layer and keeps the running one.
template <class Screen>
engine::Scene* sceneWith() {
    engine::Scene* scene = engine::Scene::create();
    if (Screen* layer = Screen::create()) scene->addChild(layer);
    return scene;
}

// Names the screen to analytics (as name and class), takes the banner squeeze, drops any reward
// listener and adds a fresh top bar to the screen at z 10. The bar, null when none could be made.
coin_panal* openActivityScreen(engine::Layer* screen, const std::string& analyticsName);

engine::Sprite* addSprite(engine::Node* parent, const std::string& picture, engine::Vec2 position, int z = 0);
engine::Sprite* addHidden(engine::Node* parent, const std::string& picture, engine::Vec2 position, int z = 0);

}  // namespace activity
