#include "app/GameApplication.h"

#include "app/GameGlobals.h"
#include "engine/analytics.h"
#include "engine/audio.h"
#include "engine/director.h"
#include "engine/jni.h"
#include "engine/view.h"
#include "services/AdSponsor.h"
#include "shell/Loading_yarrowixGame.h"

using namespace engine;

void GameApplication::initGLContextAttrs() { setGLContextAttrs({8, 8, 8, 8, 24, 8, 0}); }

bool GameApplication::applicationDidFinishLaunching() {
    auto* director = Director::getInstance();
    GLView* view = director->getOpenGLView();
    if (!view) {
        view = GLView::create("Fenwyth");
        director->setOpenGLView(view);
    }
    // Read before the design size is set: the device's frame in pixels.
    ResolutionSize = view->getFrameSize();
    Device_Resosultion_Height = ResolutionSize.height;
    director->setDisplayStats(false);
    director->setAnimationInterval(1.0 / 60);
    view->setDesignResolutionSize(768, 1024, ResolutionPolicy::ExactFit);

    // This engine has no handle on the host activity's object, so the client gets none.
    Analytics::create(Jni::env(), nullptr);
    Analytics::start();

    soundbg = AudioEngine::play2d("new_bg_sound.mp3", true, 0.2f);
    director->runWithScene(Loading_yarrowixGame::createScene());
    // The loading scene reads the start mode only when its bar is full, seconds from now.
    isOpenFromList();
    return true;
}

void GameApplication::applicationDidEnterBackground() { Director::getInstance()->stopAnimation(); }

void GameApplication::applicationWillEnterForeground() { Director::getInstance()->startAnimation(); }

int GameApplication::isOpenFromList() {
    if (auto mode = Jni::callStaticInt(HostActivityClass, "isOpenFromList", "()I")) UnistallSelect = *mode;
    return UnistallSelect;
}
