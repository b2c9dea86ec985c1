#include "tests/support/activity_list.h"

#include "app/GameGlobals.h"
#include "engine/ui_button.h"
#include "engine/ui_scroll_view.h"
#include "shell/LevelScreenScroll.h"

#include <gtest/gtest.h>

using namespace engine;

void tapActivityIcon(ActivityTest& game, int n) {
    auto* list = game.screen<LevelScreenScroll>();
    if (!list || n < 1 || n > 10) return;
    ui::ScrollView* scroll = list->levelScroll;
    game.waitFor([scroll] { return ActivityTest::idle(scroll) && !scroll->isAutoScrolling(); },
                 "the list to scroll to its top");
    ui::Button* icon = list->levelButtons[static_cast<std::size_t>(n - 1)];
    for (int tries = 0; tries < 10; ++tries) {
        const float y = ActivityTest::centreOf(icon).y;
        if (y > 150 && y < 800) break;
        game.down({384, 300});
        for (int k = 1; k <= 20; ++k) game.move({384, 300 + 20.f * static_cast<float>(k)});
        game.up({384, 700});
        game.waitFor([scroll] { return !scroll->isAutoScrolling(); }, "the list to settle", 2);
    }
    game.tapAt(ActivityTest::centreOf(icon));
    EXPECT_EQ(LEVELNO, n);
}
