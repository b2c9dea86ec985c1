// The automated player: the whole dress-up as a child plays it, for each puppy, from the tap on
// its icon in the activity list (or the switch) to Next and the between-activities screen.
#include "tests/dressup/dressup_fixture.h"
#include "tests/support/banner_squeeze.h"

#include "engine/ui_button.h"
#include "engine/ui_scroll_view.h"
#include "shell/LevelScreenScroll.h"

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
        auto* list = screen<LevelScreenScroll>();
        ASSERT_NE(list, nullptr);
        ui::ScrollView* scroll = list->levelScroll;
        waitFor([scroll] { return idle(scroll) && !scroll->isAutoScrolling(); }, "the list's top");
        // Activity 6 lies one row below the view: the child pulls the list up by a row.
        drag({384, 200}, {384, 485}, 20);
        tapAt(centreOf(list->levelButtons[5]));
        EXPECT_EQ(LEVELNO, 6);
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
