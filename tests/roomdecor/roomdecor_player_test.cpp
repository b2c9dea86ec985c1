// The automated player: the whole room decoration as a child plays it, for each puppy and once
// under the banner squeeze, from the tap on its icon in the activity list to the bath's turn.
#include "tests/roomdecor/roomdecor_fixture.h"

#include "engine/random.h"
#include "shell/LevelScreenScroll.h"
#include "tests/support/banner_squeeze.h"

using namespace engine;

namespace {

struct Walk {
    int puppy;
    const char* banner;  // what the ad SDK answers for the banner height; null: no Java half
    friend void PrintTo(const Walk& w, std::ostream* os) {
        *os << "puppy " << w.puppy << " banner " << (w.banner ? w.banner : "none");
    }
};

class RoomPlayerTest : public RoomTest, public ::testing::WithParamInterface<Walk> {};

}  // namespace

TEST_P(RoomPlayerTest, PlaysTheWholeRoomToTheNextActivity) {
    const Walk walk = GetParam();
    if (walk.banner) {
        ASSERT_TRUE(testsupport::squeezeBanner(walk.banner));
    }
    Random::seed(static_cast<std::uint32_t>(11 + walk.puppy));
    which_selected = walk.puppy;
    runScene(LevelScreenScroll::createScene());
    ASSERT_TRUE(waitFor([this] { return screenName() == "LevelScreenScroll"; }, "the activity list"));
    ASSERT_TRUE(playRoomDecorationUpTo(*this, RoomPhase::Trash));
    if (walk.banner) {
        ASSERT_LT(r()->getScaleY(), 1.f) << "the banner squeeze is on, so window and layer differ";
    }
    EXPECT_TRUE(playRoomDecoration(*this));
    EXPECT_EQ(screenName(), "loading_screen_complete");
    EXPECT_EQ(LEVELNO, 1);
}

INSTANTIATE_TEST_SUITE_P(EveryPuppy, RoomPlayerTest,
                         ::testing::Values(Walk{1, nullptr}, Walk{2, nullptr}, Walk{3, nullptr}, Walk{4, nullptr},
                                           Walk{2, "96"}),
                         [](const ::testing::TestParamInfo<Walk>& info) {
                             return "puppy" + std::to_string(info.param.puppy) + (info.param.banner ? "_banner" : "");
                         });
