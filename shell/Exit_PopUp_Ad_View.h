// The exit pop-up pushed over an activity: Yes, No and a strip of the least-played activities.
#pragma once

#include "engine/layer.h"
#include "engine/scene.h"

class Exit_PopUp_Ad_View : public engine::Layer {
public:
    static engine::Scene* scene();
    static Exit_PopUp_Ad_View* create();
    bool init() override;
    const char* typeName() const override { return "Exit_PopUp_Ad_View"; }
};
