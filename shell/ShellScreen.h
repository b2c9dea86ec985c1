// Building blocks the shell screens share: the music keeper, the icon-ad spot, the activity
// list and the ads around a choice. The scene wrapper, placed sprites and the touch wiring are
// the activities' own (activities/common/), so every screen spells them one way.
#pragma once

#include "activities/common/screen_scene.h"
#include "activities/common/sprite_placer.h"
#include "activities/common/touch_wiring.h"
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

using kit::addSpriteAt;
using kit::listenForTouches;
using kit::sceneHolding;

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
