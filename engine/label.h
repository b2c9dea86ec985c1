// Text on screen: a TTF font file or a "system font" name, with the styling the screens use.
#pragma once

#include "engine/node.h"

#include <string>

namespace engine {

enum class TextHAlignment { Left, Center, Right };
enum class TextVAlignment { Top, Center, Bottom };

class Label : public Node {
public:
    // A system-font name may itself be a ttf file name ("arial.ttf"); either way, when the
    // file is absent the text is measured and drawn with the DejaVu faces.
    static Label* createWithSystemFont(const std::string& text, const std::string& font, float size,
                                       const Size& dimensions = Size(),
                                       TextHAlignment h = TextHAlignment::Left,
                                       TextVAlignment v = TextVAlignment::Top);
    static Label* createWithTTF(const std::string& text, const std::string& fontFile, float size,
                                const Size& dimensions = Size(),
                                TextHAlignment h = TextHAlignment::Left,
                                TextVAlignment v = TextVAlignment::Top);
    bool init() override;

    // The content size follows the text (or is the fixed dimensions when given).
    void setString(const std::string& text);
    const std::string& getString() const { return text_; }
    const std::string& getFontName() const { return font_; }
    float getFontSize() const { return size_; }
    bool isSystemFont() const { return systemFont_; }
    void setDimensions(float width, float height);
    const Size& getDimensions() const { return dimensions_; }
    void setAlignment(TextHAlignment h) { hAlign_ = h; }
    void setAlignment(TextHAlignment h, TextVAlignment v) { hAlign_ = h; vAlign_ = v; }
    void setHorizontalAlignment(TextHAlignment h) { hAlign_ = h; }
    void setVerticalAlignment(TextVAlignment v) { vAlign_ = v; }
    TextHAlignment getHorizontalAlignment() const { return hAlign_; }
    TextVAlignment getVerticalAlignment() const { return vAlign_; }

    void setTextColor(const Color4B& c) { textColor_ = c; }
    const Color4B& getTextColor() const { return textColor_; }
    // Both change the face, so the text is measured again.
    void enableBold();
    void enableItalics();
    void enableShadow(const Color4B& color = {0, 0, 0, 255}, const Size& offset = Size(2, -2), int blur = 0);
    void enableOutline(const Color4B& color, int width);
    bool isBold() const { return bold_; }
    bool isItalics() const { return italics_; }
    bool hasShadow() const { return shadow_; }
    const Color4B& getShadowColor() const { return shadowColor_; }
    const Size& getShadowOffset() const { return shadowOffset_; }
    int getOutlineWidth() const { return outlineWidth_; }
    const Color4B& getOutlineColor() const { return outlineColor_; }

    const char* typeName() const override { return "Label"; }

    // The font file the text is measured and drawn with: the game's file when it is there,
    // else the DejaVu face of the label's style.
    std::string fontPath() const;

private:
    void updateContentSize();

    std::string text_;
    std::string font_;
    float size_ = 12.f;
    bool systemFont_ = false;
    Size dimensions_;
    TextHAlignment hAlign_ = TextHAlignment::Left;
    TextVAlignment vAlign_ = TextVAlignment::Top;
    Color4B textColor_{255, 255, 255, 255};
    bool bold_ = false;
    bool italics_ = false;
    bool shadow_ = false;
    Color4B shadowColor_{0, 0, 0, 255};
    Size shadowOffset_;
    int outlineWidth_ = 0;
    Color4B outlineColor_{255, 255, 255, 255};
};

}  // namespace engine
