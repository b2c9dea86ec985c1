/*
 * Builds a progress bar inside a back sprite, slides the pair in and out and changes the fill. The
 * bar is a child of the back, so the moves act on the back alone and carry the bar along. The
 * percentage is the only record of progress: addToBar raises it, barLeaves clears it and barEmpty
 * reads it.
 */
#include "activities/common/tool_progress_bar.h"

#include "activities/common/action_shorthands.h"
#include "activities/common/sprite_placer.h"
#include "engine/progress_timer.h"
#include "engine/sprite.h"

namespace kit {

void addToolProgressBar(engine::Node* screen, const ToolProgressBarLook& look, engine::Sprite*& back,
                        engine::ProgressTimer*& bar) {
    using engine::ProgressTimer;
    back = addSpriteAt(screen, look.backPicture, look.backAt, look.z);
    bar = ProgressTimer::create(engine::Sprite::create(look.barPicture));
    bar->setType(ProgressTimer::Type::Bar);
    // barAt is in the back sprite's space, not the screen's, because the bar is added to the back
    // below.
    bar->setPosition(look.barAt);
    bar->setAnchorPoint(look.barAnchor);
    bar->setMidpoint({1, 0});
    bar->setBarChangeRate({0, 1});
    bar->setPercentage(0);
    back->addChild(bar, look.z);
}

void barComes(engine::Sprite* back, float after, float seconds, engine::Vec2 place, const char* sound) {
    if (sound)
        back->runAction(engine::Sequence::create(pause(after), soundCue(sound), easedMove(seconds, place)));
    else
        back->runAction(engine::Sequence::create(pause(after), easedMove(seconds, place)));
}

void barLeaves(engine::Sprite* back, engine::ProgressTimer* bar, float after, engine::Vec2 away) {
    // With `after` at 1 the bar empties at 1 + 0.5 = 1.5 s. The lambda holds a plain pointer, so
    // the bar must still exist by then.
    back->runAction(
        engine::Sequence::create(pause(after), easedMove(0.5f, away), call([bar] { bar->setPercentage(0); })));
}

void addToBar(engine::ProgressTimer* bar, float percent) { bar->setPercentage(bar->getPercentage() + percent); }

// Comparing a float exactly works here because emptying writes a plain 0; adding 0.5 already makes
// this false.
bool barEmpty(const engine::ProgressTimer* bar) { return bar->getPercentage() == 0.f; }

}  // namespace kit
