/*
 * Checks the picture drawn in place of a named image: a colour worked out from the name, and a
 * flat box with a darker outline and the name written inside. The colour tests call the colour
 * function alone. The drawing tests share a fixture that paints one box onto a black screen and
 * hands back the pixels, which are then compared with that same colour or with another drawing.
 */
#include "engine/placeholder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <tuple>

namespace {

using engine::Canvas;
using engine::Color3B;
using engine::Color4B;
using engine::Image;
using engine::Rect;
using engine::Transform;

TEST(Placeholder, ColourIsStableAndPleasantAndDiffersByName) {
    // Pinned: the colour must not change between runs, machines or builds.
    EXPECT_EQ(engine::placeholderColor("bath/soap.png"), engine::placeholderColor("bath/soap.png"));
    EXPECT_EQ(engine::placeholderColor("bath/soap.png"), (Color3B{206, 93, 200}));
    EXPECT_EQ(engine::placeholderColor(""), (Color3B{196, 198, 88}));

    const char* names[] = {"bg.png", "bg2.png", "dog_head.png", "dog_body.png", "soap.png", "towel.png",
                           "shower.png", "brush.png", "bone.png", "ball.png", "coin.png", "btn_play.png",
                           "btn_back.png", "star.png", "bubble.png", "comb.png", "plate.png", "food_1.png"};
    // Collects the distinct colours. Two names sharing one would leave fewer entries than the 18
    // names and fail the last check.
    std::set<std::tuple<int, int, int>> seen;
    for (const char* n : names) {
        Color3B c = engine::placeholderColor(n);
        seen.insert({c.r, c.g, c.b});
        int hi = std::max({c.r, c.g, c.b}), lo = std::min({c.r, c.g, c.b});
        EXPECT_GE(hi, 150) << n << ": not dark";
        EXPECT_LE(hi, 235) << n;
        // Saturation as the spread between the strongest and weakest channel over the strongest.
        // For the colour {206, 93, 200} pinned above it is 113 / 206, about 0.55, inside the
        // allowed 0.4 to 0.7.
        double sat = (hi - lo) / double(hi);
        EXPECT_GE(sat, 0.4) << n << ": not grey";
        EXPECT_LE(sat, 0.7) << n << ": not garish";
    }
    EXPECT_EQ(seen.size(), std::size(names));
}

class PlaceholderDraw : public ::testing::Test {
protected:
    std::unique_ptr<engine::Font> font = engine::Font::open("", engine::FontStyle::Regular);
    // The screen starts opaque black, so a pixel the drawing did not touch can be recognised. The
    // last two numbers of the transform shift the box: {1, 0, 0, 1, 40, 50} moves it 40 right and
    // 50 up.
    Image draw(const Rect& box, const Transform& xf, uint8_t opacity = 255, Color3B tint = Color3B::white()) {
        Image screen(200, 160, {0, 0, 0, 255});
        Canvas canvas(screen);
        engine::drawPlaceholder(canvas, "dog_head.png", box, xf, opacity, tint, font.get());
        return screen;
    }
};

TEST_F(PlaceholderDraw, FlatBoxWithDarkerOutlineAndTheNameInside) {
    // The box covers x from 40 to 159 and y from 50 to 109. The checks below depend on these
    // edges: a pixel on each side for the outline, and x 39 and 160 as the first ones outside.
    Image img = draw(Rect(0, 0, 120, 60), {1, 0, 0, 1, 40, 50});
    Color3B base = engine::placeholderColor("dog_head.png");
    Color4B fill{base.r, base.g, base.b, 255};
    EXPECT_EQ(img.atUp(42, 52), fill);
    EXPECT_EQ(img.atUp(157, 107), fill);
    for (auto [x, y] : {std::pair{40, 80}, {159, 80}, {100, 50}, {100, 109}}) {
        Color4B o = img.atUp(x, y);
        EXPECT_LT(o.r + o.g + o.b, fill.r + fill.g + fill.b) << x << "," << y;
        EXPECT_EQ(o.a, 255);
    }
    EXPECT_EQ(img.atUp(39, 80), (Color4B{0, 0, 0, 255}));
    EXPECT_EQ(img.atUp(160, 80), (Color4B{0, 0, 0, 255}));
    int text = 0;
    // Runs over the inside only, leaving out the one-pixel outline, so whatever differs from the
    // fill must be text.
    for (int y = 51; y < 109; ++y)
        for (int x = 41; x < 159; ++x) text += !(img.atUp(x, y) == fill);
    EXPECT_GT(text, 40) << "the name is written inside";
}

TEST_F(PlaceholderDraw, NameStaysUprightAndUnscaledWhateverTheTransform) {
    Image plain = draw(Rect(0, 0, 120, 60), {1, 0, 0, 1, 40, 50});
    struct Case {
        const char* name;
        Rect box;
        Transform xf;
    };
    // Each case lands on the same screen box as the plain one. Scaled, 60 by 30 doubles to 120 by
    // 60; mirrored, x runs from 160 down to 40; moved, -60 + 100 gives 40 and -30 + 80 gives 50.
    // Whole pictures can therefore be compared, and text that was doubled or mirrored would show.
    const Case cases[] = {
        {"scaled 2", Rect(0, 0, 60, 30), {2, 0, 0, 2, 40, 50}},
        {"mirrored", Rect(0, 0, 120, 60), {-1, 0, 0, 1, 160, 50}},
        {"box not at the origin", Rect(-60, -30, 120, 60), {1, 0, 0, 1, 100, 80}},
    };
    for (const Case& c : cases) EXPECT_TRUE(draw(c.box, c.xf).pixels == plain.pixels) << c.name;
}

TEST_F(PlaceholderDraw, TooSmallForTextAndLongNamesAreCut) {
    Image tiny = draw(Rect(0, 0, 30, 10), {1, 0, 0, 1, 10, 10});
    Color3B base = engine::placeholderColor("dog_head.png");
    // The inside of a box at 10 to 39 by 10 to 19, without its outline. All of it must be plain
    // fill, so no part of a letter may appear.
    for (int x = 11; x < 39; ++x)
        for (int y = 11; y < 19; ++y) EXPECT_EQ(tiny.atUp(x, y), (Color4B{base.r, base.g, base.b, 255})) << x << "," << y;

    Image narrow = draw(Rect(0, 0, 40, 40), {1, 0, 0, 1, 10, 10});
    for (int y = 0; y < 160; ++y)
        for (int x = 0; x < 200; ++x) {
            // What is written inside is left open here. Only the rule that a long name must not
            // spill over the edge of its box is checked.
            bool inBox = x >= 10 && x < 50 && y >= 10 && y < 50;
            if (!inBox) {
                EXPECT_EQ(narrow.atUp(x, y), (Color4B{0, 0, 0, 255})) << x << "," << y;
            }
        }
}

TEST_F(PlaceholderDraw, OpacityAndTintApplyAsToAPicture) {
    Image dark = draw(Rect(0, 0, 20, 20), {1, 0, 0, 1, 0, 0}, 255, Color3B::black());
    EXPECT_EQ(dark.atUp(5, 5), (Color4B{0, 0, 0, 255}));
    Image faint = draw(Rect(0, 0, 20, 20), {1, 0, 0, 1, 0, 0}, 0);
    EXPECT_EQ(faint.atUp(5, 5), (Color4B{0, 0, 0, 255}));
    Image half = draw(Rect(0, 0, 20, 20), {1, 0, 0, 1, 0, 0}, 128);
    Color3B base = engine::placeholderColor("dog_head.png");
    // Over black, an opacity of 128 out of 255 leaves about half of the colour. The tolerance of 1
    // allows for rounding.
    EXPECT_NEAR(half.atUp(5, 5).g, base.g / 2, 1);
}

}  // namespace
