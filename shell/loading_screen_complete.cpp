#include "shell/loading_screen_complete.h"

using namespace engine;

Scene* loading_screen_complete::createScene() {
    Scene* s = Scene::create();
    if (auto* layer = create()) s->addChild(layer);
    return s;
}

loading_screen_complete* loading_screen_complete::create() { return createAutoreleased<loading_screen_complete>(); }

bool loading_screen_complete::init() { return Layer::init(); }
