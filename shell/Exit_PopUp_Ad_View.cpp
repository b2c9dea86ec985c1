#include "shell/Exit_PopUp_Ad_View.h"

using namespace engine;

Scene* Exit_PopUp_Ad_View::scene() {
    Scene* s = Scene::create();
    if (auto* layer = create()) s->addChild(layer);
    return s;
}

Exit_PopUp_Ad_View* Exit_PopUp_Ad_View::create() { return createAutoreleased<Exit_PopUp_Ad_View>(); }

bool Exit_PopUp_Ad_View::init() { return Layer::init(); }
