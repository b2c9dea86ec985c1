// Where the loading scene goes when its bar is full: the main menu or the unlock-new-level
// screen. Tests may put factories of their own in place.
#pragma once

#include "engine/scene.h"

#include <functional>

class LoadingHandover {
public:
    using Factory = std::function<engine::Scene*()>;

    static engine::Scene* mainMenu();
    static engine::Scene* unlockNewLevel();

    // An empty factory puts the default back.
    static void setMainMenu(Factory factory);
    static void setUnlockNewLevel(Factory factory);
};
