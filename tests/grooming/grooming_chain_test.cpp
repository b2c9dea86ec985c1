// The task chain as a table: what a finished task sets at once, what its delayed callbacks set
// after 2 s (2.5 s and 1.2 s for the cream and the bandage), which thumbnails brighten and
// dim, and which hint pictures change; and the tool panel's turn to its second page.
#include "tests/grooming/grooming_fixture.h"

#include "activities/common/opacity_state.h"
#include "engine/sprite.h"

#include <utility>
#include <vector>

using namespace engine;

namespace {

using Field = int Puppy_care_view::*;
using Values = std::vector<std::pair<Field, int>>;
using Picture = Sprite* Puppy_care_view::*;

struct Link {
    const char* task;
    int finishes;  // the player plays up to and through this task
    Values atOnce;
    float after;
    Values later;
    Picture dimmed, brightened;  // thumbnails, faded 2 s after the end (none for the last tasks)
    float hintAfter;
    Picture hintOut, hintIn;
    friend void PrintTo(const Link& l, std::ostream* os) { *os << l.task; }
};

class GroomingChainTest : public GroomingTest, public ::testing::WithParamInterface<Link> {};

using P = Puppy_care_view;

std::string fields(const P* g, const Values& values) {
    std::string s;
    for (auto [field, value] : values) s += std::to_string(g->*field) + (g->*field == value ? " " : "(!) ");
    return s;
}

bool hold(const P* g, const Values& values) {
    for (auto [field, value] : values)
        if (g->*field != value) return false;
    return true;
}

}  // namespace

TEST_P(GroomingChainTest, AFinishedTaskFreesTheNextOneAfterItsHandOver) {
    const Link& l = GetParam();
    Puppy_care_view* g = openGrooming(1);
    if (l.finishes == 8) {
        // The bandage row starts when the bandage is put on the wound, before its tap.
        playUpTo(8);
        ASSERT_TRUE(waitFor([g] { return g->bandage_state == 1 && g->touch_lock == 0; }, "the bandage"));
        down(centreOf(g->thumb_bandage));
        move(fingerFor(g->wound_drop, {0, 0}));
    } else {
        playUpTo(l.finishes + 1);
    }
    EXPECT_TRUE(hold(g, l.atOnce)) << fields(g, l.atOnce);
    const bool laterAlready = hold(g, l.later);
    advance(l.after - 0.1);
    EXPECT_FALSE(!laterAlready && hold(g, l.later)) << "too early: " << fields(g, l.later);
    advance(0.15);
    EXPECT_TRUE(hold(g, l.later)) << fields(g, l.later);
    if (l.dimmed) {
        advance(0.1);
        EXPECT_EQ((g->*l.dimmed)->getOpacity(), 100);
        EXPECT_EQ((g->*l.brightened)->getOpacity(), 255);
    }
    if (l.hintIn) {
        advance(l.hintAfter - l.after + 0.75);
        EXPECT_FALSE((g->*l.hintOut)->isVisible());
        EXPECT_TRUE((g->*l.hintIn)->isVisible());
        EXPECT_EQ((g->*l.hintIn)->getScale(), 1.f);
        EXPECT_TRUE(g->hint_frame->isVisible());
    }
}

INSTANTIATE_TEST_SUITE_P(
    Chain, GroomingChainTest,
    ::testing::Values(
        Link{"nails", 1, {{&P::nail_state, 4}}, 2, {{&P::bud_state, 0}, {&P::ear_enable, 1}}, &P::thumb_cutter,
             &P::thumb_bud, 2, &P::hint_nail, &P::hint_ear},
        Link{"ears", 2, {{&P::bud_state, 2}}, 2, {{&P::touch_lock, 0}, {&P::spray_state, 1}}, &P::thumb_bud,
             &P::thumb_spray, 2.1f, &P::hint_ear, &P::hint_germs},
        Link{"germs", 3, {{&P::spray_state, 10}, {&P::touch_lock, 10}}, 2, {{&P::trimmer_state, 0}, {&P::trim_enable, 1}},
             &P::thumb_spray, &P::thumb_trimmer, 2.1f, &P::hint_germs, &P::hint_trim},
        Link{"trim", 4, {{&P::trimmer_state, 2}}, 2, {{&P::tooth_brush_state, 0}, {&P::teeth_enable, 1}},
             &P::thumb_trimmer, &P::thumb_tooth_brush, 2.6f, &P::hint_trim, &P::hint_teeth},
        Link{"teeth", 5, {{&P::tooth_brush_state, 2}}, 2, {{&P::hair_feed_state, 0}, {&P::hair_enable, 1}},
             &P::thumb_tooth_brush, &P::thumb_hair_brush, 2.6f, &P::hint_teeth, &P::hint_hair},
        Link{"hair", 6, {{&P::hair_feed_state, 2}}, 2, {{&P::cream_state, 1}, {&P::touch_lock, 0}}, &P::thumb_hair_brush,
             &P::thumb_cream, 3, &P::hint_hair, &P::hint_cream},
        Link{"cream", 7, {{&P::cream_state, 3}, {&P::touch_lock, 2}}, 2.5f, {{&P::bandage_state, 1}, {&P::touch_lock, 0}},
             &P::thumb_cream, &P::thumb_bandage, 3, &P::hint_cream, &P::hint_bandage},
        Link{"bandage", 8, {{&P::bandage_state, 3}, {&P::touch_lock, 2}}, 1.2f, {{&P::bandage_state, 4}, {&P::touch_lock, 0}},
             nullptr, nullptr, 0, nullptr, nullptr},
        Link{"feeding", 9, {{&P::hair_feed_state, 4}}, 2, {{&P::hair_feed_state, 5}}, nullptr, nullptr, 0, nullptr,
             nullptr}),
    [](const auto& info) { return std::string(info.param.task); });

// After the trim the panel turns to its second page: the first page is parked for good, the
// second flies in to the same slots from 1.9 s to 3.1 s after the last hair faded.
TEST_F(GroomingTest, TheToolPanelTurnsToItsSecondPageAfterTheTrim) {
    Puppy_care_view* s = openGrooming(4);
    playUpTo(5);
    struct Page2 {
        Sprite* thumb;
        Vec2 slot;
        float leaves;
    };
    const Page2 page2[] = {{s->thumb_tooth_brush, {70, 669}, 1.9f}, {s->thumb_hair_brush, {70, 531}, 2.3f},
                           {s->thumb_cream, {70, 425}, 2.7f}, {s->thumb_bandage, {70, 299}, 3.1f}};
    advance(1.05);
    EXPECT_EQ(s->tool_panel->getPosition(), (Vec2{-200, 479}));
    for (Sprite* t : {s->thumb_cutter, s->thumb_bud, s->thumb_spray, s->thumb_trimmer})
        EXPECT_EQ(t->getPosition(), ParkSpot);
    for (const Page2& p : page2) {
        EXPECT_EQ(p.thumb->getPosition(), (Vec2{74, 150}));
        EXPECT_EQ(p.thumb->getScale(), 0.f);
    }
    advance(3.5);
    EXPECT_EQ(s->tool_panel->getPosition(), (Vec2{71, 479}));
    for (const Page2& p : page2) {
        EXPECT_EQ(p.thumb->getPosition(), p.slot);
        EXPECT_EQ(p.thumb->getScale(), 1.f);
    }
    // Up to Next only: Next replaces the screen, and its thumbs go with it.
    ASSERT_TRUE(playGroomingUpTo(*this, 11));
    for (Sprite* t : {s->thumb_cutter, s->thumb_bud, s->thumb_spray, s->thumb_trimmer})
        EXPECT_EQ(t->getPosition(), ParkSpot) << "page 1 is gone for good";
}
