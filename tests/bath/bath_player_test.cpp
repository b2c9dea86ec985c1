// The automated player: the whole bath as a child plays it, for each puppy, from the tap on its
// icon in the activity list to the Next button and the between-activities screen.
#include "tests/bath/bath_fixture.h"

#include "engine/director.h"
#include "services/Velmora.h"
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
    ASSERT_NE(screen<LevelScreenScroll>(), nullptr);
    if (walk.banner) {
        // The squeeze is on as soon as the bath runs, so window and layer differ from its first touch.
        director()->addFrameEndHook([this] {
            if (bath()) {
                EXPECT_LT(bath()->getScaleY(), 1.f) << "the banner squeeze";
            }
        });
    }

    const BathPlay play = playBath(*this);
    ASSERT_FALSE(HasFailure());
    EXPECT_EQ(play.comb, 235);
    EXPECT_EQ(play.trimmer, 235);
    EXPECT_GE(play.brushing, 60);
    EXPECT_LE(play.brushing, 60 * 14);
    EXPECT_GE(play.shower, 35);
    EXPECT_LE(play.shower, 35 * 14);
    EXPECT_EQ(play.towel, 123);
    EXPECT_EQ(play.soap, 123);
    EXPECT_EQ(play.rinse, 103);
    EXPECT_EQ(play.dryer, 80);
    EXPECT_EQ(screenName(), "loading_screen_complete");
    EXPECT_EQ(LEVELNO, 2);
}

INSTANTIATE_TEST_SUITE_P(EveryPuppy, BathPlayerTest,
                         ::testing::Values(Walk{1, nullptr}, Walk{2, nullptr}, Walk{3, nullptr}, Walk{4, nullptr},
                                           Walk{3, "96"}),
                         [](const ::testing::TestParamInfo<Walk>& info) {
                             return "puppy" + std::to_string(info.param.puppy) + (info.param.banner ? "_banner" : "");
                         });
