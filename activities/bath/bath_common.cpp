/*
 * Opens a bath screen and tests touches on its button copies. The opening writes the new bar into
 * the caller's pointer before checking it for null, so a failed creation overwrites the old value
 * and skips the button layout. The touch test takes one point through three boxes, and a Play hit
 * ends it early by pushing the picker scene.
 */
#include "activities/bath/bath_common.h"

#include "engine/analytics.h"
#include "services/Velmora.h"
#include "services/coin_panal.h"
#include "services/viewScale.h"
#include "shell/Exit_PopUp_Ad_View.h"
#include "shell/GamePlayScreenScroll.h"

namespace bath {

void openBathScreen(engine::Layer* screen, coin_panal*& bar) {
    engine::Analytics::setCurrentScreen("BathViewScreen", "BathViewScreen");
    viewScale(screen);
    Velmora::removeVelmoraRewardListener();
    bar = coin_panal::create();
    if (!bar) return;
    screen->addChild(bar, 10);
    bar->levelButton->setPosition(52, 972);
    bar->moreGamesButton->setPosition(152, 972);
    bar->playButton->setPosition(252, 972);
    bar->youtubeButton->setPosition(352, 972);
    bar->nextButton->setPosition(452, -9720);
}

bool offscreenTopBarTouched(engine::Vec2 point, engine::Sprite* playCopy, engine::Sprite* moreGames,
                            engine::Sprite* level) {
    using namespace engine;
    // While the Play copy runs an action, a touch on it falls through to the other two tests.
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
