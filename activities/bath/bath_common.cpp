#include "activities/bath/bath_common.h"

#include "services/Velmora.h"
#include "shell/Exit_PopUp_Ad_View.h"
#include "shell/GamePlayScreenScroll.h"

namespace bath {

bool offscreenTopBarTouched(engine::Vec2 point, engine::Sprite* playCopy, engine::Sprite* moreGames,
                            engine::Sprite* level) {
    using namespace engine;
    if (contains(playCopy, point) && playCopy->getNumberOfRunningActions() == 0) {
        play("button_touch.mp3");
        AudioEngine::pauseAll();
        Director::getInstance()->pushScene(GamePlayScreenScroll::createScene());
        return true;
    }
    if (contains(moreGames, point)) {
        play("button_touch.mp3");
        Velmora::showMoreApps();
    }
    if (contains(level, point)) {
        play("button_touch.mp3");
        Director::getInstance()->pushScene(Exit_PopUp_Ad_View::scene());
    }
    return false;
}

}  // namespace bath
