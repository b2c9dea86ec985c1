// The activity picker shown in place of the loading scene for one start mode of the host; it
// is the only scene, so Close ends the run.
#pragma once

#include "shell/ActivityPicker.h"

namespace engine {
class Scene;
}

class UnLockNewLevelScreen : public ActivityPicker {
public:
    static engine::Scene* createScene();
    static UnLockNewLevelScreen* create();
    UnLockNewLevelScreen();
    ~UnLockNewLevelScreen() override = default;

    const char* typeName() const override { return "UnLockNewLevelScreen"; }
};
