// The automated player: the kitchen as a child plays it, for each puppy, from the tap on its
// icon in the activity list through the dishes it can serve so far.
#include "tests/kitchen/kitchen_fixture.h"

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

class KitchenPlayerTest : public KitchenTest, public ::testing::WithParamInterface<Walk> {};

}  // namespace

TEST_P(KitchenPlayerTest, ServesThePastriesAndTheCookiesFromTheActivityList) {
    const Walk walk = GetParam();
    if (walk.banner) {
        ASSERT_TRUE(testsupport::JavaHalf::start());
        testsupport::JavaHalf::reset();
        testsupport::JavaHalf::setText(VelmoraBridgeClass, "setBannerHeight", std::string(walk.banner));
        Device_Resosultion_Height = 1920;
    }
    which_selected = walk.puppy;
    runScene(LevelScreenScroll::createScene());
    auto* list = dynamic_cast<LevelScreenScroll*>(screenLayerOf(scene()));
    ASSERT_NE(list, nullptr);
    ui::ScrollView* scroll = list->levelScroll;
    waitFor([scroll] { return scroll->getNumberOfRunningActions() == 0 && !scroll->isAutoScrolling(); },
            "the list to scroll to its top");
    tap(503, 561.5f);
    EXPECT_EQ(LEVELNO, 2);
    ASSERT_TRUE(waitFor([this] { return screenName() == "Eating_View"; }, "the kitchen"));
    // A redraw between the two dishes.
    scriptDraws({3, 3, 1});
    Eating_View* k = kitchen();
    if (walk.banner) {
        ASSERT_TRUE(waitFor([k] { return k->getScaleY() < 1.f; }, "the banner squeeze", 2));
    }

    ASSERT_TRUE(tapAskedDish());
    EXPECT_EQ(k->currentDish, 3);
    ASSERT_TRUE(playPlatePieces(true));
    ASSERT_TRUE(tapAskedDish());
    EXPECT_EQ(k->currentDish, 1);
    EXPECT_EQ(k->dishesStarted, 2);
    ASSERT_TRUE(playPlatePieces(false));
    const double plateLeft = director()->getTotalTime();
    ASSERT_TRUE(waitFor([k] { return k->dishesStarted == 3; }, "the third draw", 3));
    EXPECT_NEAR(director()->getTotalTime() - plateLeft, 2.3 - 1.0 / 60, 1e-6)
        << "2.3 s after the cookies' ToolOut step 1, which ran in the fifth cookie's drop, a frame before the lift";
    EXPECT_EQ(k->touchState, 0);
}

INSTANTIATE_TEST_SUITE_P(EveryPuppy, KitchenPlayerTest,
                         ::testing::Values(Walk{1, nullptr}, Walk{2, "96"}, Walk{3, nullptr}, Walk{4, nullptr}),
                         [](const ::testing::TestParamInfo<Walk>& info) {
                             return "puppy" + std::to_string(info.param.puppy) + (info.param.banner ? "_banner" : "");
                         });
