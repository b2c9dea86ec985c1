// The automated player: the whole grooming as a child plays it, for each puppy and once under
// the banner squeeze, from the tap on its icon in the activity list to the next activity.
#include "tests/grooming/grooming_fixture.h"

#include "engine/director.h"
#include "engine/random.h"
#include "engine/ui_button.h"
#include "engine/ui_scroll_view.h"
#include "services/Velmora.h"
#include "shell/ActivitySwitch.h"
#include "shell/LevelScreenScroll.h"
#include "tests/support/java_half.h"

using namespace engine;

namespace {

struct Walk {
    int puppy;
    const char* banner;  // what the ad SDK answers for the banner height; null: no Java half
    friend void PrintTo(const Walk& w, std::ostream* os) {
        *os << "puppy " << w.puppy << " banner " << (w.banner ? w.banner : "none");
    }
};

class GroomingPlayerTest : public GroomingTest, public ::testing::WithParamInterface<Walk> {};

}  // namespace

TEST_P(GroomingPlayerTest, PlaysTheWholeGroomingToTheNextActivity) {
    const Walk walk = GetParam();
    if (walk.banner) {
        ASSERT_TRUE(testsupport::JavaHalf::start());
        testsupport::JavaHalf::reset();
        testsupport::JavaHalf::setText(VelmoraBridgeClass, "setBannerHeight", std::string(walk.banner));
        Device_Resosultion_Height = 1920;
    }
    Random::seed(static_cast<std::uint32_t>(7 + walk.puppy));
    which_selected = walk.puppy;
    runScene(LevelScreenScroll::createScene());
    auto* list = dynamic_cast<LevelScreenScroll*>(screenLayerOf(scene()));
    ASSERT_NE(list, nullptr);
    ui::ScrollView* scroll = list->levelScroll;
    waitFor([scroll] { return idle(scroll) && !scroll->isAutoScrolling(); }, "the list to scroll to its top");
    // Scrolled as a child scrolls: a drag upwards until the seventh icon shows whole.
    ui::Button* icon = list->levelButtons[6];
    for (int tries = 0; tries < 10; ++tries) {
        const Vec2 at = centreOf(icon);
        if (at.y > 150 && at.y < 800) break;
        drag({384, 300}, {384, 700}, 20);
        waitFor([scroll] { return !scroll->isAutoScrolling(); }, "the list to settle", 2);
    }
    const Vec2 at = centreOf(icon);
    tap(at.x, at.y);
    EXPECT_EQ(LEVELNO, 7);
    ASSERT_TRUE(waitFor([this] { return screenName() == "Puppy_care_view"; }, "the grooming"));
    if (walk.banner) {
        ASSERT_LT(g()->getScaleY(), 1.f) << "the banner squeeze is on, so window and layer differ";
    }

    EXPECT_TRUE(playGrooming());
    EXPECT_TRUE(waitFor([this] { return screenName() == "loading_screen_complete"; }, "the between-activities screen"));
    EXPECT_EQ(LEVELNO, 8);
}

INSTANTIATE_TEST_SUITE_P(EveryPuppy, GroomingPlayerTest,
                         ::testing::Values(Walk{1, nullptr}, Walk{2, nullptr}, Walk{3, nullptr}, Walk{4, nullptr},
                                           Walk{2, "96"}),
                         [](const ::testing::TestParamInfo<Walk>& info) {
                             return "puppy" + std::to_string(info.param.puppy) + (info.param.banner ? "_banner" : "");
                         });
