// Building blocks the shell screens share: the scene around a screen layer, placed sprites,
// the screen's own touch listener, the music keeper and the icon-ad spot.
#pragma once

#include "engine/director.h"
#include "engine/event_dispatcher.h"
#include "engine/event_listener.h"
#include "engine/geometry.h"
#include "engine/ui_scroll_view.h"

#include <array>
#include <string>

namespace engine {
class Layer;
class Node;
class Scene;
class Sprite;
namespace ui {
class Button;
}
}  // namespace engine

// A new scene holding the layer; a layer that failed to build (null) is not added.
engine::Scene* sceneHolding(engine::Layer* layer);

// A sprite of the picture at the position, added to the parent at the z order.
engine::Sprite* addSpriteAt(engine::Node* parent, const std::string& picture, engine::Vec2 position, int z = 0);

// Starts the background music again when it no longer loops (a paused one still counts).
void keepMusicPlaying();

// Parks the icon-ad frame, or when the SDK has an icon ad moves it to framePosition and shows
// the ad in a 100 x 100 box centred on adCentre. Answers whether the ad is shown.
bool placeIconAd(engine::Node* frame, engine::Vec2 framePosition, engine::Vec2 adCentre);

// The vertical list of the activity icons: a view of viewSize centred on position over an inner
// container of 384 x 1755 (widened to the view), bouncing, without a scroll bar.
engine::ui::ScrollView* createActivityScroll(engine::Vec2 position, engine::Size viewSize,
                                             const engine::ui::ScrollView::EventCallback& onScroll);

// The ten activity icons with their NEW badges from LevelValue, icon n at slots[n-1] with the
// given scale, added to the list; buttons and newTags get entry n-1 of each.
void addActivityIcons(engine::ui::ScrollView* list, const std::array<engine::Vec2, 10>& slots, engine::Vec2 scale,
                      const engine::ui::Widget::TouchCallback& onTouch, std::array<engine::ui::Button*, 10>& buttons,
                      std::array<engine::Sprite*, 10>& newTags);

// The ads as an activity is chosen: the icon ad and the rectangle banner go, and the top
// banner and an interstitial come, except for the colouring book.
void settleAdsForActivity(int activity);

// A touch at point on the video-channel button, or else on the more-games button.
void answerVideoOrMoreGames(engine::Vec2 point, const engine::Node* youtubeButton, const engine::Node* moreGamesButton);

// The screen's one-by-one touch listener bound to its three touch handlers, and when asked a
// keyboard listener whose key release does nothing (the back key has no effect).
template <class Screen>
void listenForTouches(Screen* screen, bool swallow, bool withKeys) {
    auto* dispatcher = engine::Director::getInstance()->getEventDispatcher();
    auto* touches = engine::EventListenerTouchOneByOne::create();
    touches->setSwallowTouches(swallow);
    touches->onTouchBegan = [screen](engine::Touch* t, engine::Event* e) { return screen->onTouchBegan(t, e); };
    touches->onTouchMoved = [screen](engine::Touch* t, engine::Event* e) { screen->onTouchMoved(t, e); };
    touches->onTouchEnded = [screen](engine::Touch* t, engine::Event* e) { screen->onTouchEnded(t, e); };
    dispatcher->addEventListenerWithSceneGraphPriority(touches, screen);
    if (!withKeys) return;
    auto* keys = engine::EventListenerKeyboard::create();
    keys->onKeyReleased = [](engine::KeyCode, engine::Event*) {};
    dispatcher->addEventListenerWithSceneGraphPriority(keys, screen);
}
