/*
 * Hands ActivityPicker ten fixed icon positions, in columns at x 161 and 441 and rows 315 apart;
 * the rest of its behaviour is inherited.
 */
#include "shell/UnLockNewLevelScreen.h"

#include "shell/ShellScreen.h"

// Row by row, two to a row.
UnLockNewLevelScreen::UnLockNewLevelScreen()
    : ActivityPicker({engine::Vec2{161, 1570}, {441, 1570}, {161, 1255}, {441, 1255}, {161, 940}, {441, 940},
                      {161, 625}, {441, 625}, {161, 310}, {441, 310}},
                     true) {}

engine::Scene* UnLockNewLevelScreen::createScene() { return sceneHolding(create()); }

UnLockNewLevelScreen* UnLockNewLevelScreen::create() { return engine::createAutoreleased<UnLockNewLevelScreen>(); }
