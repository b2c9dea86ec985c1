// Painting: dots under the brush tip, the twelve probes and the done button, the finish of
// every nail in its last polish.
#include "tests/nailsalon/nailsalon_fixture.h"

#include "engine/draw_node.h"
#include "engine/sprite.h"

using namespace engine;

namespace {

class NailSalonPaintTest : public NailSalonTest {
protected:
    // Opens the salon at the polish stage with polish `i` in hand at its thumb.
    Nail_Salon* pickPolish(int i = 1) {
        openSalon();
        playUpTo(8);
        Nail_Salon* s = n();
        down(centreOf(s->polishThumbs[i]));
        EXPECT_EQ(s->StepState, 12);
        step();
        return s;
    }
    static std::size_t dots(const Nail_Salon* s, int k) { return s->nailStencil[k]->shapes().size(); }
};

}  // namespace

TEST_F(NailSalonPaintTest, AMoveLaysOneDotPerUnitUnderTheTip) {
    Nail_Salon* s = pickPolish();
    const Vec2 finger = s->nailCentres[1] - Vec2{3, 66};
    move(onWindow(finger));
    const std::size_t before = dots(s, 1);
    move(onWindow(finger + Vec2{0.5f, 0}));
    EXPECT_EQ(dots(s, 1), before + 1) << "a move of 0.5 units lays one dot";
    move(onWindow(finger + Vec2{10.5f, 0}));
    EXPECT_EQ(dots(s, 1), before + 11) << "ten units, ten dots";
    const auto& last = s->nailStencil[1]->shapes().back();
    EXPECT_NEAR(last.center.x, finger.x + 1.5f + 3, 0.01f) << "the dots lie 3 right of the finger";
    EXPECT_NEAR(last.center.y, finger.y + 66, 0.01f) << "and 66 above it";
    EXPECT_EQ(s->nailColour[1], 1);
    EXPECT_EQ(s->nailColour[2], 0);
}
