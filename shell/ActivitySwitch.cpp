#include "shell/ActivitySwitch.h"

#include "activities/bath/bath_view.h"
#include "activities/colouring/ColorPage.h"
#include "activities/colouring/ColorPageScroll.h"
#include "activities/dentist/Dentist_dorvel.h"
#include "activities/dressup/PuppyDressup.h"
#include "activities/garden/PuppyMessyGardenView.h"
#include "activities/grooming/Puppy_care_view.h"
#include "activities/kitchen/Eating_View.h"
#include "activities/nailsalon/Nail_Salon.h"
#include "activities/roomdecor/Room_Decoration_view.h"
#include "activities/washroom/Toilet_View.h"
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

using Factory = engine::Scene* (*)();

// The activities by number. An activity joins the game by putting its createScene on its own
// line (and its header among the includes); the comment lines keep each activity's line apart
// from its neighbours', so that activities joining at once merge without a conflict.
constexpr std::array<Factory, kActivities + 1> kFactories = {
    // 0: no activity
    nullptr,
    // 1: bath
    &bath_view::createScene,
    // 2: kitchen
    &Eating_View::createScene,
    // 3: garden
    &PuppyMessyGardenView::createScene,
    // 4: colouring book
    &ColorPageScroll::createScene,
    // 5: dentist
    &Dentist_dorvel::createScene,
    // 6: dress-up
    &PuppyDressup::createScene,
    // 7: grooming
    &Puppy_care_view::createScene,
    // 8: nail salon
    &Nail_Salon::createScene,
    // 9: washroom
    &Toilet_View::createScene,
    // 10: room decoration
    &Room_Decoration_view::createScene,
};

}  // namespace

engine::Scene* createActivityScene(int n) {
    if (!isActivity(n)) return nullptr;
    if (const auto& standIn = testFactories()[n]) return standIn();
    const Factory factory = kFactories[static_cast<std::size_t>(n)];
    return factory ? factory() : nullptr;
}

std::function<engine::Scene*()>& paintingStandIn() {
    static std::function<engine::Scene*()> factory;
    return factory;
}

engine::Scene* createPaintingScene() { return paintingStandIn() ? paintingStandIn()() : ColorPage::createScene(); }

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

void setPaintingFactoryForTests(std::function<engine::Scene*()> factory) { paintingStandIn() = std::move(factory); }

void resetActivityFactoriesForTests() {
    paintingStandIn() = nullptr;
    for (auto& f : testFactories()) f = nullptr;
}
