// The automated player: the whole bath as a child plays it, for each puppy, from the tap on its
// icon in the activity list to the Next button and the between-activities screen.
#include "tests/bath/bath_fixture.h"

#include "engine/director.h"
#include "services/Velmora.h"
#include "engine/ui_button.h"
#include "engine/ui_scroll_view.h"
#include "shell/LevelScreenScroll.h"
#include "tests/support/java_half.h"

using namespace engine;

namespace {

struct Walk {
    int puppy;
    const char* banner;  // what the ad SDK answers for the banner height; null: no Java half
    friend void PrintTo(const Walk& w, std::ostream* os) { *os << "puppy " << w.puppy << " banner " << (w.banner ? w.banner : "none"); }
};

class BathPlayerTest : public BathTest, public ::testing::WithParamInterface<Walk> {};

}  // namespace

TEST_P(BathPlayerTest, PlaysTheWholeBathToTheNextActivity) {
    const Walk walk = GetParam();
    if (walk.banner) {
        ASSERT_TRUE(testsupport::JavaHalf::start());
        testsupport::JavaHalf::reset();
        testsupport::JavaHalf::setText(VelmoraBridgeClass, "setBannerHeight", std::string(walk.banner));
        Device_Resosultion_Height = 1920;
    }
    which_selected = walk.puppy;
    runScene(LevelScreenScroll::createScene());
    auto* list = screen<LevelScreenScroll>();
    ASSERT_NE(list, nullptr);
    ui::ScrollView* scroll = list->levelScroll;
    waitFor([scroll] { return idle(scroll) && !scroll->isAutoScrolling(); }, "the list to scroll to its top");
    const Vec2 icon = centreOf(list->levelButtons[0]);
    tap(icon.x, icon.y);
    EXPECT_EQ(LEVELNO, 1);
    ASSERT_TRUE(waitFor([this] { return screenName() == "bath_view"; }, "the bath"));
    if (walk.banner) {
        ASSERT_LT(bath()->getScaleY(), 1.f) << "the banner squeeze is on, so window and layer differ";
    }

    playToys();
    EXPECT_EQ(bath()->toysFlag, 4);
    EXPECT_EQ(playComb(), 235);
    EXPECT_EQ(playTrimmer(), 235);
    playBrushToHead();
    playBottle();
    const int brushing = playBrushing();
    EXPECT_GE(brushing, 60);
    EXPECT_LE(brushing, 60 * 14);
    playPipeFirstUse();
    playPuzzle();
    const int shower = playShower();
    EXPECT_GE(shower, 35);
    EXPECT_LE(shower, 35 * 14);
    EXPECT_EQ(playTowel(), 123);
    EXPECT_EQ(playSoap(), 123);
    EXPECT_EQ(playRinse(), 103);
    EXPECT_EQ(playDryer(), 80);
    ASSERT_FALSE(HasFailure());

    waitForClothes();
    ASSERT_NE(cloth(), nullptr);
    playClothes();
    tapNext();
    EXPECT_TRUE(waitFor([this] { return screenName() == "loading_screen_complete"; }, "the between-activities screen"));
    EXPECT_EQ(LEVELNO, 2);
}

INSTANTIATE_TEST_SUITE_P(EveryPuppy, BathPlayerTest,
                         ::testing::Values(Walk{1, nullptr}, Walk{2, nullptr}, Walk{3, nullptr}, Walk{4, nullptr},
                                           Walk{3, "96"}),
                         [](const ::testing::TestParamInfo<Walk>& info) {
                             return "puppy" + std::to_string(info.param.puppy) + (info.param.banner ? "_banner" : "");
                         });
