// The automated player: the colouring book from the tap on its icon in the activity list, the
// page list and a painting checked texel by texel, to Next and the between-activities screen;
// once with the banner squeeze on the painting screen and once without.
#include "tests/colouring/colouring_fixture.h"
#include "tests/support/banner_squeeze.h"

#include "shell/LevelScreenScroll.h"
#include "shell/loading_screen_complete.h"

using namespace engine;

namespace {

class ColouringPlayerTest : public ColouringTest, public ::testing::WithParamInterface<bool> {};

}  // namespace

TEST_P(ColouringPlayerTest, PaintsAPageAndLeadsToTheNextActivity) {
    const bool banner = GetParam();
    if (banner) {
        ASSERT_TRUE(testsupport::squeezeBanner("96"));
    }
    useExactPictures();
    runScene(LevelScreenScroll::createScene());
    colouring::enterColouring(*this);
    ASSERT_NE(list(), nullptr);
    EXPECT_EQ(list()->getScaleY(), 1.f) << "the page list is never squeezed";
    ASSERT_NE(colouring::openFirstOpenPage(*this), 0);
    if (banner) {
        ASSERT_LT(painting()->getScaleY(), 1.f) << "the painting screen takes the squeeze";
    }
    colouring::finishPainting(*this, colouring::defaultStrokes(), true);
}

INSTANTIATE_TEST_SUITE_P(Banner, ColouringPlayerTest, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& info) {
                             return info.param ? std::string("squeezed") : std::string("unsqueezed");
                         });

// As the ten-activity cycle reaches it: the between-activities screen leads to activity 4 and
// the player waits for the page list, paints and leads on to activity 5.
TEST_F(ColouringTest, ThePlayerTakesOverFromTheBetweenActivitiesScreen) {
    LEVELNO = 4;
    runScene(loading_screen_complete::createScene());
    colouring::playColouring(*this);
    EXPECT_EQ(LEVELNO, 5);
}
