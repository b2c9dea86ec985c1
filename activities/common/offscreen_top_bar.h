// The OffscreenTopBar: an activity's own copies of the top-bar buttons, parked far outside the
// screen and never moved. No finger reaches them, but the screen's touch handler still tests
// them first, so they keep their answers.
#pragma once

#include "engine/geometry.h"

namespace engine {
class Node;
class Sprite;
}  // namespace engine

namespace kit {

// The bath's row of copies: "NewUIKwy_Level_UI.png" at `origin`, "NewUIKwy_More_Games_UI.png"
// 120 to its right and "NewUIKwy_Play_Button.png" 240 to its right, each a child of `screen`
// at z 10, added in that order and written into the screen's own three fields.
void addOffscreenTopBarRow(engine::Node* screen, engine::Vec2 origin, engine::Sprite*& level,
                           engine::Sprite*& moreGames, engine::Sprite*& play);

// The copies' answer to a touch at `point` (the screen's own space), tested before the touch
// lock: on the play copy, when it runs no action, "button_touch.mp3", all audio paused and the
// activity picker pushed; true, and the touch is done with. Otherwise on the more-games copy
// "button_touch.mp3" and the more-games page; then, independently, on the level copy
// "button_touch.mp3" and the exit pop-up pushed; false, and the handler goes on. A null copy
// never answers.
bool offscreenTopBarTouched(engine::Vec2 point, engine::Sprite* play, engine::Sprite* moreGames,
                            engine::Sprite* level);

}  // namespace kit
