// What the two bath screens share: their opening steps, builders for the timed actions they
// chain together, sprite placement and hit tests, touch wiring, and their parked top-bar copies.
#pragma once

#include "engine/action_composite.h"
#include "engine/action_ease.h"
#include "engine/action_instant.h"
#include "engine/action_interval.h"
#include "engine/audio.h"
#include "engine/director.h"
#include "engine/event_dispatcher.h"
#include "engine/layer.h"
#include "engine/random.h"
#include "engine/scene.h"
#include "engine/sprite.h"
#include "engine/touch.h"

#include <functional>
#include <string>

class coin_panal;

namespace bath {

// Tools and panels slide with back-in-out easing unless a step says otherwise.
inline engine::ActionInterval* easedMove(float seconds, engine::Vec2 to) {
    return engine::EaseBackInOut::create(engine::MoveTo::create(seconds, to));
}

inline engine::FiniteTimeAction* pause(float seconds) { return engine::DelayTime::create(seconds); }

inline engine::FiniteTimeAction* call(std::function<void()> fn) { return engine::CallFunc::create(std::move(fn)); }

inline engine::FiniteTimeAction* sound(const char* file) {
    return call([file] { engine::AudioEngine::play2d(file); });
}

inline void play(const char* file) { engine::AudioEngine::play2d(file); }

// One of the ten praise voices, drawn at random; the same one may come twice in a row.
inline void playRandomPraise() {
    static constexpr const char* voices[10] = {
        "amazing.mp3",  "awesome.mp3",   "perfect.mp3",           "fantastic.mp3",            "great.mp3",
        "welldone.mp3", "wonderful.mp3", "you_are_very_telented.mp3", "you_have_got_skills.mp3", "excellent.mp3",
    };
    play(voices[engine::Random::arc4random() % 10]);
}

inline engine::Sprite* addSprite(engine::Node* parent, const std::string& picture, engine::Vec2 position, int z = 0) {
    engine::Sprite* s = engine::Sprite::create(picture);
    s->setPosition(position);
    parent->addChild(s, z);
    return s;
}

inline engine::Sprite* addHidden(engine::Node* parent, const std::string& picture, engine::Vec2 position, int z = 0) {
    engine::Sprite* s = addSprite(parent, picture, position, z);
    s->setVisible(false);
    return s;
}

// Hits use bounding boxes in the parent's space, whether the node shows or not.
inline bool contains(const engine::Node* node, engine::Vec2 point) { return node->getBoundingBox().containsPoint(point); }

inline bool overlaps(const engine::Node* a, const engine::Node* b) {
    return a->getBoundingBox().intersectsRect(b->getBoundingBox());
}

// One finger drives the screen through a swallowing listener; a cancelled drag lets go of
// what it holds like a lifted finger, so nothing stays stuck in hand. The back key does nothing.
template <class Screen>
void listenToTouchesAndKeys(Screen* screen) {
    using namespace engine;
    auto* touches = EventListenerTouchOneByOne::create();
    touches->setSwallowTouches(true);
    touches->onTouchBegan = [screen](Touch* t, Event* e) { return screen->onTouchBegan(t, e); };
    touches->onTouchMoved = [screen](Touch* t, Event* e) { screen->onTouchMoved(t, e); };
    touches->onTouchEnded = [screen](Touch* t, Event* e) { screen->onTouchEnded(t, e); };
    touches->onTouchCancelled = [screen](Touch* t, Event* e) { screen->onTouchEnded(t, e); };
    auto* dispatcher = Director::getInstance()->getEventDispatcher();
    dispatcher->addEventListenerWithSceneGraphPriority(touches, screen);
    auto* keys = EventListenerKeyboard::create();
    keys->onKeyReleased = [screen](KeyCode k, Event* e) { screen->onKeyReleased(k, e); };
    dispatcher->addEventListenerWithSceneGraphPriority(keys, screen);
}

template <class Screen>
engine::Scene* sceneWith() {
    engine::Scene* scene = engine::Scene::create();
    if (Screen* layer = Screen::create()) scene->addChild(layer);
    return scene;
}

// What both bath screens do first: name the screen to analytics, take the banner squeeze, drop
// any reward listener, and lay their own top bar over themselves with Next parked below the
// screen. The bar goes into the screen's global, null included when none could be made.
void openBathScreen(engine::Layer* screen, coin_panal*& bar);

// The screen's own copies of the top-bar buttons lie far outside the window; they answer only
// a point out there. True when the touch went to the activity picker and is done with.
bool offscreenTopBarTouched(engine::Vec2 point, engine::Sprite* play, engine::Sprite* moreGames,
                            engine::Sprite* level);

}  // namespace bath
