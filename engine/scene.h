// The root of a screen's node tree; the director runs, covers and replaces scenes.
#pragma once

#include "engine/node.h"

namespace engine {

class Scene : public Node {
public:
    static Scene* create();
    bool init() override;

    // Set by the director while the scene is covered by a pushed one or fading out:
    // its actions, timers and touch listeners then freeze.
    void setPaused(bool paused) { paused_ = paused; }
    bool isPaused() const { return paused_; }

    const char* typeName() const override { return "Scene"; }

protected:
    const Scene* asScene() const override { return this; }

private:
    bool paused_ = false;
};

}  // namespace engine
