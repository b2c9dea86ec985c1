/*
 * Places three button copies in a row and answers touches on them by bounding box alone.
 */
#include "activities/common/offscreen_top_bar.h"

#include "activities/common/action_shorthands.h"
#include "activities/common/box_hit.h"
#include "activities/common/sprite_placer.h"
#include "engine/director.h"
#include "engine/sprite.h"
#include "services/Velmora.h"
#include "shell/Exit_PopUp_Ad_View.h"
#include "shell/GamePlayScreenScroll.h"

namespace kit {

void addOffscreenTopBarRow(engine::Node* screen, engine::Vec2 origin, engine::Sprite*& level,
                           engine::Sprite*& moreGames, engine::Sprite*& play) {
    level = addSpriteAt(screen, "NewUIKwy_Level_UI.png", origin, 10);
    moreGames = addSpriteAt(screen, "NewUIKwy_More_Games_UI.png", origin + engine::Vec2{120, 0}, 10);
    play = addSpriteAt(screen, "NewUIKwy_Play_Button.png", origin + engine::Vec2{240, 0}, 10);
}

// The first copy is called playCopy here because a parameter named play, as in the header, would
// hide the play() sound function that the body calls.
bool offscreenTopBarTouched(engine::Vec2 point, engine::Sprite* playCopy, engine::Sprite* moreGames,
                            engine::Sprite* level) {
    using namespace engine;
    // boxContains is false for a null node, so it must come first: it guards the call on playCopy.
    // A copy that is running an action fails the test, and the touch goes on to the two checks
    // below.
    if (boxContains(playCopy, point) && playCopy->getNumberOfRunningActions() == 0) {
        play("button_touch.mp3");
        AudioEngine::pauseAll();
        Director::getInstance()->pushScene(GamePlayScreenScroll::createScene());
        return true;
    }
    if (boxContains(moreGames, point)) {
        play("button_touch.mp3");
        Velmora::showMoreApps();
    }
    if (boxContains(level, point)) {
        play("button_touch.mp3");
        Director::getInstance()->pushScene(Exit_PopUp_Ad_View::scene());
    }
    return false;
}

}  // namespace kit
