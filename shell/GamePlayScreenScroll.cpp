/*
 * Gives the shared picker its ten slots, two columns of five at a 315-unit pitch, and wraps it in
 * a scene; all other behaviour is inherited.
 */
#include "shell/GamePlayScreenScroll.h"

#include "shell/ShellScreen.h"

// The left column downwards, then the right column upwards.
GamePlayScreenScroll::GamePlayScreenScroll()
    : ActivityPicker({engine::Vec2{161, 1570}, {161, 1255}, {161, 940}, {161, 625}, {161, 310}, {441, 310},
                      {441, 625}, {441, 940}, {441, 1255}, {441, 1570}},
                     false) {}

engine::Scene* GamePlayScreenScroll::createScene() { return sceneHolding(create()); }

GamePlayScreenScroll* GamePlayScreenScroll::create() { return engine::createAutoreleased<GamePlayScreenScroll>(); }
