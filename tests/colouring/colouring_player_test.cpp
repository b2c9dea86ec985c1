// The automated player: the colouring book from the tap on its icon in the activity list, the
// page list and a painting checked texel by texel, to Next and the between-activities screen;
// once with the banner squeeze on the painting screen and once without.
#include "tests/colouring/colouring_fixture.h"
#include "tests/support/banner_squeeze.h"

#include "shell/LevelScreenScroll.h"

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
    auto* activities = screen<LevelScreenScroll>();
    ASSERT_NE(activities, nullptr);
    ui::ScrollView* scroll = activities->levelScroll;
    waitFor([scroll] { return idle(scroll) && !scroll->isAutoScrolling(); }, "the list's top");
    tapAt(centreOf(activities->levelButtons[3]));
    EXPECT_EQ(LEVELNO, 4);
    ASSERT_TRUE(waitFor([this] { return list() != nullptr; }, "the page list"));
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
