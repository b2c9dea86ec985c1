// The application object the engine drives at launch, background and foreground.
#pragma once

#include "engine/application.h"

namespace engine {
class Node;
}

class GameApplication : public engine::Application {
public:
    GameApplication() = default;
    ~GameApplication() override = default;

    // Sets up the view, the design space, analytics and the music, runs the loading scene
    // and asks the host for its start mode.
    bool applicationDidFinishLaunching() override;
    void applicationDidEnterBackground() override;
    void applicationWillEnterForeground() override;
    void initGLContextAttrs() override;

    // Asks the host for its start mode and keeps it in UnistallSelect (kept when the host
    // cannot be asked).
    static int isOpenFromList();
    // One check of the banner squeeze on a screen's layer; see viewScale.
    static void GetBannerHeight(engine::Node* node);
};
