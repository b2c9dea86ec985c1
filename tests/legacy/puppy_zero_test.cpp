// The legacy picker leaves which_selected at 0 when it is left by Home: every activity still
// builds and runs with it, and the last four are still played to their Next.
#include "tests/legacy/legacy_fixture.h"

#include "app/GameGlobals.h"
#include "shell/ActivitySwitch.h"
#include "tests/grooming/grooming_player.h"
#include "tests/nailsalon/nailsalon_player.h"
#include "tests/roomdecor/roomdecor_player.h"
#include "tests/support/activity_names.h"
#include "tests/washroom/washroom_player.h"

#include <functional>

using namespace engine;

TEST_F(LegacyTest, EveryActivityBuildsAndRunsWithNoPuppyChosen) {
    for (int n = 1; n <= 10; ++n) {
        SCOPED_TRACE(n);
        which_selected = 0;
        LEVELNO = n;
        ASSERT_TRUE(OpenLevel());
        step();
        EXPECT_EQ(screenName(), activityScreenClass(n));
        advance(20);
        EXPECT_EQ(screenName(), activityScreenClass(n)) << "still running";
    }
}

TEST_F(LegacyTest, TheLastFourActivitiesArePlayedToTheirNextWithNoPuppyChosen) {
    const std::function<bool(ActivityTest&)> players[] = {playGrooming, playNailSalon, playWashroom, playRoomDecoration};
    for (int i = 0; i < 4; ++i) {
        const int n = 7 + i;
        SCOPED_TRACE(n);
        which_selected = 0;
        LEVELNO = n;
        ASSERT_TRUE(OpenLevel());
        step();
        EXPECT_TRUE(players[i](*this));
        EXPECT_EQ(LEVELNO, n == 10 ? 1 : n + 1);
    }
}
