/*
 * Makes a hand sprite, and starts or stops the looping gesture that it shows between two points.
 */
#include "activities/common/scene_hint_hand.h"

#include "activities/common/action_shorthands.h"
#include "activities/common/sprite_placer.h"
#include "engine/sprite.h"

#include <vector>

namespace kit {

engine::Sprite* addSceneHintHand(engine::Node* screen, engine::Vec2 at) {
    engine::Sprite* hand = addHiddenAt(screen, "Handpuppy.png", at, 50);
    hand->setRotation(90);
    return hand;
}

void runHintLoop(engine::Sprite* hand, engine::Vec2 start, engine::Vec2 end, float leadPause) {
    using namespace engine;
    if (!hand) return;
    hand->stopAllActions();
    // A loop stopped midway can leave the hand hidden or part of the way along, so both its place
    // and its visibility are set again.
    hand->setPosition(start);
    hand->setVisible(true);
    std::vector<FiniteTimeAction*> cycle;
    if (leadPause > 0) cycle.push_back(pause(leadPause));
    // With no leadPause a cycle lasts 1 + 0.5 + 0.1 + 0.5 + 0.5 = 2.6 s. The way back falls
    // between Hide and Show, so only the forward stroke is seen.
    cycle.insert(cycle.end(), {MoveTo::create(1, end), pause(0.5f), Hide::create(), MoveTo::create(0.1f, start),
                               pause(0.5f), Show::create(), pause(0.5f)});
    hand->runAction(RepeatForever::create(Sequence::create(cycle)));
}

void hideHint(engine::Sprite* hand) {
    hand->stopAllActions();
    hand->setVisible(false);
}

}  // namespace kit
