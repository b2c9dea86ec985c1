/*
 * Opens the activity list for a player row and taps an icon by dragging the list as a finger
 * would. The puppy and banner are set before the scene is created, and the icon's window position
 * is read again after each drag, because the list moves under it.
 */
#include "tests/support/activity_list.h"

#include "app/GameGlobals.h"
#include "engine/ui_button.h"
#include "engine/ui_scroll_view.h"
#include "shell/LevelScreenScroll.h"
#include "tests/support/banner_squeeze.h"

namespace testsupport {

bool openActivityList(ActivityTest& game, const PlayerWalk& walk) {
    // A null banner means the row wants no squeeze, and the Java half is then not started here.
    if (walk.banner && !squeezeBanner(walk.banner)) {
        ADD_FAILURE() << "the Java half did not start";
        return false;
    }
    which_selected = walk.puppy;
    game.runScene(LevelScreenScroll::createScene());
    const bool listed = game.screen<LevelScreenScroll>() != nullptr;
    EXPECT_TRUE(listed) << "the activity list";
    return listed;
}

void tapActivityIcon(ActivityTest& game, int activity) {
    auto* list = game.screen<LevelScreenScroll>();
    if (!list || activity < 1 || activity > 10) return;
    engine::ui::ScrollView* scroll = list->levelScroll;
    game.waitFor([scroll] { return ActivityTest::idle(scroll) && !scroll->isAutoScrolling(); },
                 "the list to scroll to its top");
    engine::ui::Button* icon = list->levelButtons[static_cast<std::size_t>(activity - 1)];
    for (int tries = 0; tries < 10; ++tries) {
        const float y = ActivityTest::centreOf(icon).y;
        if (y > 150 && y < 800) break;
        game.down({384, 300});
        // Twenty moves of 20 units carry the finger from y 300 to 700, where it lifts.
        for (int n = 1; n <= 20; ++n) game.move({384, 300 + 20.f * static_cast<float>(n)});
        game.up({384, 700});
        // The list may coast on after the lift, and a position read while it moves would be stale
        // by the time of the tap.
        game.waitFor([scroll] { return !scroll->isAutoScrolling(); }, "the list to settle", 2);
    }
    game.tapAt(ActivityTest::centreOf(icon));
}

}  // namespace testsupport
