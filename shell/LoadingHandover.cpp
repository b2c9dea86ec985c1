#include "shell/LoadingHandover.h"

#include "engine/layer.h"

#include <utility>

namespace {

class HandoverStandIn : public engine::Layer {
public:
    const char* typeName() const override { return name; }
    const char* name = "";
};

engine::Scene* standInScene(const char* name) {
    auto* layer = engine::createAutoreleased<HandoverStandIn>();
    auto* scene = engine::Scene::create();
    if (!layer || !scene) return nullptr;
    layer->name = name;
    scene->addChild(layer);
    return scene;
}

LoadingHandover::Factory& menuFactory() {
    static LoadingHandover::Factory f;
    return f;
}

LoadingHandover::Factory& unlockFactory() {
    static LoadingHandover::Factory f;
    return f;
}

}  // namespace

engine::Scene* LoadingHandover::mainMenu() {
    return menuFactory() ? menuFactory()() : standInScene("Main_Screen");
}

engine::Scene* LoadingHandover::unlockNewLevel() {
    return unlockFactory() ? unlockFactory()() : standInScene("UnLockNewLevelScreen");
}

void LoadingHandover::setMainMenu(Factory factory) { menuFactory() = std::move(factory); }
void LoadingHandover::setUnlockNewLevel(Factory factory) { unlockFactory() = std::move(factory); }
