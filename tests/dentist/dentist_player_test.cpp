// The automated player: the whole treatment as a child plays it, for each puppy and once under
// the banner squeeze, from the tap on activity 5 in the activity list to the Next button and the
// between-activities screen; and once letting go of every tool halfway through its work.
#include "tests/dentist/dentist_fixture.h"

#include "shell/ActivitySwitch.h"
#include "shell/LevelScreenScroll.h"
#include "tests/support/banner_squeeze.h"
#include "tests/support/player_walk.h"

using namespace engine;
using testsupport::PlayerWalk;

namespace {

class DentistPlayerTest : public DentistTest, public ::testing::WithParamInterface<PlayerWalk> {};

// Counted moves per tool and the bar just before its jump to 100, in the screens' own floats.
struct Count {
    const char* tool;
    int moves;
    float bar;  // negative: the tool fills no bar
};
constexpr Count kCounts[] = {
    {"freshener", 245, 98.441f}, {"tongue cleaner", 245, 98.0f}, {"drill", 6 * 82, 98.4f},
    {"rinse pipe", 101, -1},     {"rinse sucker", 71, -1},       {"scaler", 4 * 82, -1},
    {"pipe", 101, -1},           {"sucker", 71, -1},             {"roller", 3 * 82, 98.4f},
};

}  // namespace

TEST_P(DentistPlayerTest, PlaysTheWholeTreatmentFromTheListToTheNextActivity) {
    const PlayerWalk walk = GetParam();
    if (walk.banner) {
        ASSERT_TRUE(testsupport::squeezeBanner(walk.banner));
    }
    which_selected = walk.puppy;
    runScene(LevelScreenScroll::createScene());
    const DentistPlay play = playDentist(*this);
    ASSERT_TRUE(play.finished);
    if (walk.banner) {
        EXPECT_LT(play.layerScaleY, 1.f) << "the banner squeeze is on, so window and layer differ";
    }

    for (const Count& c : kCounts) {
        const DentistToolResult* r = play.tool(c.tool);
        ASSERT_NE(r, nullptr) << c.tool;
        EXPECT_EQ(r->moves, c.moves) << c.tool;
        if (c.bar >= 0) {
            EXPECT_NEAR(r->barBeforeJump, c.bar, 0.001f) << c.tool;
        }
    }
    const DentistToolResult* brush = play.tool("toothbrush");
    ASSERT_NE(brush, nullptr);
    EXPECT_LE(brush->moves, 14 * 84);
    EXPECT_GE(brush->moves, 13 * 84);
    EXPECT_NEAR(brush->barBeforeJump, 96.684f, 0.001f);
    EXPECT_EQ(screenName(), "loading_screen_complete");
    EXPECT_EQ(LEVELNO, 6);
}

INSTANTIATE_TEST_SUITE_P(EveryPuppy, DentistPlayerTest,
                         testsupport::everyPuppyWalk(2), testsupport::playerWalkName);

TEST_F(DentistTest, LettingGoOfEveryToolHalfwayStillFinishesTheTreatment) {
    LEVELNO = 5;
    which_selected = 3;
    runScene(createActivityScene(5));
    const DentistPlay halfway = playDentist(*this, {.letGoHalfway = true});
    ASSERT_TRUE(halfway.finished);
    EXPECT_EQ(screenName(), "loading_screen_complete");
    EXPECT_EQ(LEVELNO, 6);
    for (const char* tool : {"freshener", "tongue cleaner"}) {
        const DentistToolResult* r = halfway.tool(tool);
        ASSERT_NE(r, nullptr);
        EXPECT_EQ(r->moves, 245) << tool << ": a release keeps what was reached";
    }
    EXPECT_EQ(halfway.tool("drill")->moves, 6 * 82);
    EXPECT_EQ(halfway.tool("rinse pipe")->moves, 101);
}
