/*
 * Sets the puppy and level globals, opens the garden through OpenLevel, and lets the automated
 * player carry it to a wanted step. playTo gives nullptr when the garden does not open, the player
 * gets stuck or the tool does not come to rest on the window in time, so its result has to be
 * checked before use.
 */
#include "tests/garden/garden_fixture.h"

#include "engine/audio.h"
#include "engine/sprite.h"
#include "runner/scene_dump.h"
#include "services/Hand_Indication.h"
#include "tests/garden/garden_player.h"
#include "shell/ActivitySwitch.h"

using namespace engine;

PuppyMessyGardenView* GardenTest::openGarden(int puppy) {
    which_selected = puppy;
    runScene(Scene::create());
    LEVELNO = 3;
    EXPECT_TRUE(OpenLevel());
    step();
    return garden();
}

std::string GardenTest::dump() const { return runner::dumpTree(scene()); }

PuppyMessyGardenView* GardenAtStepTest::playTo(int wanted, Node* (*tool)(PuppyMessyGardenView*), int puppy) {
    PuppyMessyGardenView* g = openGarden(puppy);
    if (!g) return nullptr;
    const GardenPlay play = playGardenUntil(*this, [g, wanted] { return g->step == wanted && g->touchLock == 0; });
    if (!play.stuck.empty()) return nullptr;
    advance(0.6);
    if (tool && !waitFor(
                    [g, tool] {
                        const Vec2 p = centreOf(tool(g));
                        return idle(tool(g)) && p.x >= 0 && p.x <= 768 && p.y >= 0 && p.y <= 1024 && g->touchLock == 0;
                    },
                    "the tool of step " + std::to_string(wanted), 10))
        return nullptr;
    // Drops the sounds made on the way here, so that the log starts empty at the wanted step.
    AudioLog::clear();
    return g;
}

Vec2 GardenAtStepTest::hintHandAt() const { return Hand_PuppyMessyGarden_View->hintHand->getPosition(); }
