#include "tests/garden/garden_fixture.h"

#include "runner/scene_dump.h"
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
