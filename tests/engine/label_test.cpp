// Labels: measured text, fixed dimensions, the styles the screens set, and empty text.
#include "engine/label.h"
#include "tests/support/engine_fixture.h"

#include <gtest/gtest.h>

#include <string>

using namespace engine;

namespace {

// Checks that a label's content size follows its text, font size, fixed dimensions and styles. The
// tests build labels through the two factories, change them with setters and read the size at
// once, without stepping a frame, so the measure must be current whenever the getter returns.
// Sizes that depend on glyphs are held to ranges or compared with another measure, not with exact
// numbers.
class LabelTest : public EngineTest {};

TEST_F(LabelTest, TheTextIsMeasuredAtItsSize) {
    struct Case {
        const char* text;
        float size;
    };
    const Case cases[] = {{"0%", 40}, {"Loading... 57 %", 30}, {"10000", 30}, {"  7%", 40}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        Label* l = Label::createWithTTF(c.text, "arial.ttf", c.size);
        ASSERT_NE(l, nullptr);
        const Size s = l->getContentSize();
        // Bytes stand for characters here, which holds because the texts are plain ASCII. "10000"
        // at size 30 has five, so its width must lie between 30 and 150.
        const float chars = static_cast<float>(std::string(c.text).size());
        EXPECT_GT(s.width, 0.2f * c.size * chars);
        EXPECT_LT(s.width, 1.0f * c.size * chars);
        EXPECT_GE(s.height, 0.9f * c.size);
        EXPECT_LT(s.height, 1.6f * c.size);
    }
}

TEST_F(LabelTest, SettingTheTextLaterMeasuresItAgain) {
    Label* l = Label::createWithSystemFont("7", "arial.ttf", 30, Size(), TextHAlignment::Left, TextVAlignment::Top);
    const float one = l->getContentSize().width;
    l->setString("7777");
    EXPECT_EQ(l->getString(), "7777");
    // Four equal digits are about four times as wide as one; asking for more than three leaves
    // room for rounding.
    EXPECT_GT(l->getContentSize().width, 3.f * one);
    l->setString("");
    EXPECT_EQ(l->getContentSize(), Size());
    EXPECT_EQ(Label::createWithTTF("", "HO_arialbd.ttf", 40)->getContentSize(), Size());
}

TEST_F(LabelTest, FixedDimensionsOverrideTheMeasureOnTheirAxes) {
    Label* free = Label::createWithTTF("Hello", "arial.ttf", 30);
    Label* box = Label::createWithTTF("Hello", "arial.ttf", 30, Size(300, 80), TextHAlignment::Center,
                                      TextVAlignment::Center);
    EXPECT_EQ(box->getContentSize(), Size(300, 80));
    // Zero frees an axis: the height falls back to the measured one while the width stays 300.
    box->setDimensions(300, 0);
    EXPECT_EQ(box->getContentSize(), Size(300, free->getContentSize().height));
    EXPECT_EQ(box->getHorizontalAlignment(), TextHAlignment::Center);
    EXPECT_EQ(box->getVerticalAlignment(), TextVAlignment::Center);
}

TEST_F(LabelTest, StylesAsTheLoadingScreenSetsThem) {
    Label* l = Label::createWithSystemFont("Loading... 0 %", "arial.ttf", 30, Size(), TextHAlignment::Center,
                                           TextVAlignment::Top);
    const Size plain = l->getContentSize();
    EXPECT_TRUE(l->isSystemFont());
    EXPECT_NE(l->fontPath().find("DejaVuSans"), std::string::npos);

    l->setTextColor({39, 189, 228, 200});
    l->enableBold();
    EXPECT_NE(l->fontPath().find("Bold"), std::string::npos);
    EXPECT_GT(l->getContentSize().width, plain.width);
    const Size bold = l->getContentSize();
    l->enableItalics();
    EXPECT_NE(l->fontPath().find("BoldOblique"), std::string::npos);
    l->enableShadow();
    l->enableOutline({255, 255, 255, 255}, 5);

    EXPECT_EQ(l->getTextColor(), (Color4B{39, 189, 228, 200}));
    EXPECT_TRUE(l->isBold());
    EXPECT_TRUE(l->isItalics());
    EXPECT_TRUE(l->hasShadow());
    EXPECT_EQ(l->getShadowColor(), (Color4B{0, 0, 0, 255}));
    EXPECT_EQ(l->getShadowOffset(), Size(2, -2));
    EXPECT_EQ(l->getOutlineWidth(), 5);
    EXPECT_EQ(l->getOutlineColor(), (Color4B{255, 255, 255, 255}));
    // An outline of 5 adds 5 above and 5 below. The tolerance is needed because `bold` was
    // measured before italics changed the font.
    EXPECT_NEAR(l->getContentSize().height, bold.height + 10.f, 2.f);
    EXPECT_FALSE(Label::createWithTTF("x", "HO_arialbd.ttf", 40)->isSystemFont());
}

}  // namespace
