/*
 * Chooses the scene that follows loading: the stored factory's when one is set, otherwise the
 * built-in screen's. The choice is made afresh on each call.
 */
#include "shell/LoadingHandover.h"

#include "shell/Main_Screen.h"
#include "shell/UnLockNewLevelScreen.h"

#include <utility>

namespace {

LoadingHandover::Factory& menuFactory() {
    // Built on first use, so a setter may run even during static initialisation.
    static LoadingHandover::Factory f;
    return f;
}

LoadingHandover::Factory& unlockFactory() {
    static LoadingHandover::Factory f;
    return f;
}

}  // namespace

engine::Scene* LoadingHandover::mainMenu() { return menuFactory() ? menuFactory()() : Main_Screen::createScene(); }

engine::Scene* LoadingHandover::unlockNewLevel() {
    return unlockFactory() ? unlockFactory()() : UnLockNewLevelScreen::createScene();
}

void LoadingHandover::setMainMenu(Factory factory) { menuFactory() = std::move(factory); }
void LoadingHandover::setUnlockNewLevel(Factory factory) { unlockFactory() = std::move(factory); }
