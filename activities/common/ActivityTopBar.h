// An activity's own top bar: created over the screen at z 10 with its five buttons laid out
// where the screen wants them (Next mostly parked below the window until the end).
#pragma once

#include "engine/geometry.h"

class coin_panal;
namespace engine {
class Layer;
}

struct TopBarPlaces {
    engine::Vec2 level{52, 972};
    engine::Vec2 moreGames{152, 972};
    engine::Vec2 play{252, 972};
    engine::Vec2 youtube{352, 972};
    engine::Vec2 next{452, -9720};
};

// The new bar, also stored in the screen's global `bar`; null (and nothing added) when the bar
// could not be made, so that the screen can refuse to build rather than run without a way out.
coin_panal* addActivityTopBar(engine::Layer* screen, coin_panal*& bar, const TopBarPlaces& places = {});

// Puts the five buttons where `places` says, as the screen laid them out.
void placeTopBarButtons(coin_panal* bar, const TopBarPlaces& places);
