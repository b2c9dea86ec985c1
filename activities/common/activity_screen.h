// Opening an activity screen: what every activity's init does first, before its own sprites.
#pragma once

#include "engine/geometry.h"

class coin_panal;

namespace engine {
class Layer;
}

namespace kit {

// Where an activity lays its own top bar's buttons. The default is the common row at the top
// left with Next parked below the screen (y -9720) until the activity's NextButtonReveal; the
// garden parks Next at -9700, and activities with a column or another row pass their own.
struct TopBarLayout {
    engine::Vec2 level{52, 972};
    engine::Vec2 moreGames{152, 972};
    engine::Vec2 play{252, 972};
    engine::Vec2 youtube{352, 972};
    engine::Vec2 next{452, -9720};
    int z = 10;
};

// Creates a top bar as coin_panal::create does, writes it into the activity's own global
// pointer `bar` (null when none could be made, so the activity never reads a previous screen's
// bar), adds it to `screen` at layout.z and moves its buttons to the layout.
void layTopBar(engine::Layer* screen, coin_panal*& bar, const TopBarLayout& layout = {});

// The opening of an activity screen, in this order: the analytics client is told that the
// current screen is `analyticsName` (as screen and as class name; each screen passes its own,
// so none reports itself under another's name), the banner squeeze viewScale(screen) starts,
// any registered reward listener is removed, and layTopBar(screen, bar, layout) runs.
// An activity whose Parts give another order makes these calls itself.
void openActivityScreen(engine::Layer* screen, const char* analyticsName, coin_panal*& bar,
                        const TopBarLayout& layout = {});

}  // namespace kit
