// The automated player: the whole dress-up as a child plays it, for each puppy, from the tap on
// its icon in the activity list (or the switch) to Next and the between-activities screen.
#include "tests/dressup/dressup_fixture.h"
#include "tests/support/banner_squeeze.h"

#include "engine/ui_button.h"
#include "engine/ui_scroll_view.h"
#include "shell/LevelScreenScroll.h"
#include "shell/loading_screen_complete.h"

using namespace engine;

namespace {

struct Walk {
    int puppy;
    bool fromList;       // else through the switch
    const char* banner;  // what the ad SDK answers for the banner height; null: no Java half
    friend void PrintTo(const Walk& w, std::ostream* os) { *os << "puppy " << w.puppy; }
};

class DressupPlayerTest : public DressupTest, public ::testing::WithParamInterface<Walk> {};

}  // namespace

TEST_P(DressupPlayerTest, DressesThePuppyAndLeadsToTheNextActivity) {
    const Walk walk = GetParam();
    if (walk.banner) {
        ASSERT_TRUE(testsupport::squeezeBanner(walk.banner));
    }
    which_selected = walk.puppy;
    if (walk.fromList) {
        runScene(LevelScreenScroll::createScene());
        dressup::enterDressup(*this);
    } else {
        runScene(Scene::create());
        LEVELNO = 6;
        ASSERT_TRUE(OpenLevel());
    }
    ASSERT_TRUE(waitFor([this] { return screenName() == "PuppyDressup"; }, "the dress-up"));
    if (walk.banner) {
        ASSERT_LT(dressup()->getScaleY(), 1.f) << "the banner squeeze is on, so window and layer differ";
    }
    dressup::playDressup(*this);
}

INSTANTIATE_TEST_SUITE_P(EveryPuppy, DressupPlayerTest,
                         ::testing::Values(Walk{1, true, nullptr}, Walk{2, false, nullptr}, Walk{3, true, nullptr},
                                           Walk{4, true, nullptr}, Walk{2, true, "96"}),
                         [](const ::testing::TestParamInfo<Walk>& info) {
                             return "puppy" + std::to_string(info.param.puppy) + (info.param.fromList ? "" : "_switch") +
                                    (info.param.banner ? "_banner" : "");
                         });

// As the ten-activity cycle reaches it: the between-activities screen leads to activity 6 and
// the player waits for it, plays it and leads on to activity 7.
TEST_F(DressupTest, ThePlayerTakesOverFromTheBetweenActivitiesScreen) {
    LEVELNO = 6;
    runScene(loading_screen_complete::createScene());
    dressup::playDressup(*this);
    EXPECT_EQ(LEVELNO, 7);
}
