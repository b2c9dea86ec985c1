#include "shell/ActivitySwitch.h"

#include "activities/bath/bath_view.h"
#include "activities/kitchen/Eating_View.h"
#include "activities/colouring/ColorPageScroll.h"
#include "activities/dentist/Dentist_dorvel.h"
#include "activities/dressup/PuppyDressup.h"
#include "activities/grooming/Puppy_care_view.h"
#include "activities/nailsalon/Nail_Salon.h"
#include "app/GameGlobals.h"
#include "engine/director.h"
#include "engine/layer.h"
#include "engine/scene.h"

#include <array>

namespace {

constexpr int kActivities = 10;

std::array<std::function<engine::Scene*()>, kActivities + 1>& testFactories() {
    static std::array<std::function<engine::Scene*()>, kActivities + 1> factories;
    return factories;
}

bool isActivity(int n) { return n >= 1 && n <= kActivities; }

}  // namespace

engine::Scene* createActivityScene(int n) {
    if (!isActivity(n)) return nullptr;
    if (const auto& standIn = testFactories()[n]) return standIn();
    // Each activity adds its own line here as it joins the game.
    switch (n) {
        case 1:
            return bath_view::createScene();
        case 2:
            return Eating_View::createScene();
        case 4:
            return ColorPageScroll::createScene();
        case 5:
            return Dentist_dorvel::createScene();
        case 6:
            return PuppyDressup::createScene();
        case 7:
            return Puppy_care_view::createScene();
        case 8:
            return Nail_Salon::createScene();
        default:
            return nullptr;
    }
}

engine::Layer* screenLayerOf(engine::Scene* scene) {
    if (!scene) return nullptr;
    for (engine::Node* child : scene->getChildren())
        if (auto* layer = dynamic_cast<engine::Layer*>(child)) return layer;
    return nullptr;
}

bool OpenLevel() {
    engine::Scene* scene = createActivityScene(LEVELNO);
    // A scene the factory could not fill would be a dead end with nothing to tap.
    if (!screenLayerOf(scene)) return false;
    engine::Director::getInstance()->replaceAllScenes(scene);
    return true;
}

void setActivityFactoryForTests(int n, std::function<engine::Scene*()> factory) {
    if (isActivity(n)) testFactories()[n] = std::move(factory);
}

void resetActivityFactoriesForTests() {
    for (auto& f : testFactories()) f = nullptr;
}
