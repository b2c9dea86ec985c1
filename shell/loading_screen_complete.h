// The between-activities loading screen: a filling bar, then the activity LEVELNO names.
#pragma once

#include "engine/layer.h"
#include "engine/scene.h"

class loading_screen_complete : public engine::Layer {
public:
    static engine::Scene* createScene();
    static loading_screen_complete* create();
    bool init() override;
    const char* typeName() const override { return "loading_screen_complete"; }
};
