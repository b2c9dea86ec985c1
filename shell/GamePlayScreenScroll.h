// The activity picker that the top bar pushes over the running activity; Close pops back to it.
#pragma once

#include "shell/ActivityPicker.h"

namespace engine {
class Scene;
}

class GamePlayScreenScroll : public ActivityPicker {
public:
    static engine::Scene* createScene();
    static GamePlayScreenScroll* create();
    GamePlayScreenScroll();
    ~GamePlayScreenScroll() override = default;

    const char* typeName() const override { return "GamePlayScreenScroll"; }
};
