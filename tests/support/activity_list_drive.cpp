/*
 * Taps an activity's icon after bringing it into view with short, measured drags, then checks that
 * the game took the chosen number. It waits for the opening scroll to end before reading any
 * position.
 */
#include "tests/support/activity_list_drive.h"

#include "app/GameGlobals.h"
#include "engine/ui_button.h"
#include "engine/ui_scroll_view.h"
#include "shell/LevelScreenScroll.h"
#include "tests/support/activity_fixture.h"

#include <gtest/gtest.h>

using namespace engine;

namespace testsupport {

void tapActivityIcon(ActivityTest& game, int n) {
    auto* list = game.screen<LevelScreenScroll>();
    ASSERT_NE(list, nullptr) << "the activity list is not running";
    ui::ScrollView* scroll = list->levelScroll;
    game.waitFor([scroll] { return ActivityTest::idle(scroll) && !scroll->isAutoScrolling(); },
                 "the list to scroll to its top");
    // Activities count from 1 and the buttons from 0, so n must be at least 1.
    ui::Button* icon = list->levelButtons[static_cast<std::size_t>(n - 1)];
    // A row at a time: a drag up of 285 units, the rows' spacing, with no inertia after it.
    for (int tries = 0; tries < 5; ++tries) {
        const float y = ActivityTest::centreOf(icon).y;
        if (y > 150 && y < 700) break;
        game.down({384, 200});
        // 15 moves of 19 units make the 285, ending at y 485, where the finger lifts.
        for (int k = 1; k <= 15; ++k) game.move({384, 200 + 19.f * static_cast<float>(k)});
        game.up({384, 485});
    }
    game.tapAt(ActivityTest::centreOf(icon));
    // LEVELNO shows whether the tap reached the right icon.
    EXPECT_EQ(LEVELNO, n);
}

}  // namespace testsupport
