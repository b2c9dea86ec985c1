// Labels: the content size is the text measured with FreeType at the label's size, in design units.
#include "engine/label.h"

#include "engine/files.h"
#include "engine/font.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <memory>
#include <utility>

namespace engine {

namespace {

FontStyle styleOf(bool bold, bool italics) {
    if (bold && italics) return FontStyle::BoldItalic;
    if (bold) return FontStyle::Bold;
    if (italics) return FontStyle::Italic;
    return FontStyle::Regular;
}

// The comparison is case-sensitive, and the name must be longer than the extension, so ".ttf"
// alone does not count as a file.
bool namesFontFile(const std::string& name) {
    auto endsWith = [&](const char* ext) {
        const std::string e(ext);
        return name.size() > e.size() && name.compare(name.size() - e.size(), e.size(), e) == 0;
    };
    return endsWith(".ttf") || endsWith(".TTF") || endsWith(".otf");
}

// Faces are opened once per file and style: loading labels set their text every frame.
Font* openFont(const std::string& gameFontPath, FontStyle style) {
    // Entries are never erased, so the raw pointers handed out stay valid while the map lives.
    static std::map<std::pair<std::string, FontStyle>, std::unique_ptr<Font>> faces;
    auto key = std::make_pair(gameFontPath, style);
    auto it = faces.find(key);
    // A null result is stored like a face, so a failed open is not tried again for that path and
    // style.
    if (it == faces.end()) it = faces.emplace(key, Font::open(gameFontPath, style)).first;
    return it->second.get();
}

Font* faceFor(const std::string& font, bool bold, bool italics) {
    // A name without a font extension is dropped here: openFont gets an empty path, so "Arial" and
    // "Helvetica" in the same style share one face.
    const std::string game = namesFontFile(font) ? FileUtils::getInstance().fullPathForFilename(font) : std::string();
    return openFont(game, styleOf(bold, italics));
}

}  // namespace

Label* Label::createWithSystemFont(const std::string& text, const std::string& font, float size,
                                   const Size& dimensions, TextHAlignment h, TextVAlignment v) {
    Label* label = createWithTTF(text, font, size, dimensions, h, v);
    if (label) label->systemFont_ = true;
    return label;
}

Label* Label::createWithTTF(const std::string& text, const std::string& fontFile, float size,
                            const Size& dimensions, TextHAlignment h, TextVAlignment v) {
    Label* label = createAutoreleased<Label>();
    if (!label) return nullptr;
    // The fields are set directly, not through the setters, so the text is measured once, after
    // all of them are in place.
    label->text_ = text;
    label->font_ = fontFile;
    label->size_ = size;
    label->dimensions_ = dimensions;
    label->hAlign_ = h;
    label->vAlign_ = v;
    label->updateContentSize();
    return label;
}

bool Label::init() {
    if (!Node::init()) return false;
    setAnchorPoint({0.5f, 0.5f});
    return true;
}

void Label::setString(const std::string& text) {
    if (text == text_) return;
    text_ = text;
    updateContentSize();
}

void Label::setDimensions(float width, float height) {
    dimensions_ = {width, height};
    updateContentSize();
}

void Label::enableBold() {
    bold_ = true;
    updateContentSize();
}

void Label::enableItalics() {
    italics_ = true;
    updateContentSize();
}

void Label::enableShadow(const Color4B& color, const Size& offset, int blur) {
    (void)blur;  // drawn sharp: no screen asks for a blur
    // The shadow leaves the content size alone, so nothing is measured again here, unlike for the
    // outline.
    shadow_ = true;
    shadowColor_ = color;
    shadowOffset_ = offset;
}

void Label::enableOutline(const Color4B& color, int width) {
    outlineColor_ = color;
    // A negative width counts as no outline; otherwise it would shrink the box in
    // updateContentSize.
    outlineWidth_ = width > 0 ? width : 0;
    updateContentSize();
}

std::string Label::fontPath() const {
    const Font* font = faceFor(font_, bold_, italics_);
    return font ? font->path() : std::string();
}

// Must run after every change to the text, size, style, outline or dimensions, since the content
// size is stored, not computed on demand. Empty text measures 0 by 0 and gets no outline margin.
void Label::updateContentSize() {
    Size text;
    if (!text_.empty()) {
        // The face is measured at whole pixels, at least 1: size 12.5 gives 13, and 0.3 gives 1
        // instead of 0.
        const int pixels = std::max(1, static_cast<int>(std::lround(size_)));
        if (Font* font = faceFor(font_, bold_, italics_)) {
            const TextMetrics m = font->measure(text_, pixels);
            text = {static_cast<float>(m.width), static_cast<float>(m.height)};
        } else {
            // No face at all on this machine: a fair guess of the box.
            text = {0.55f * size_ * static_cast<float>(text_.size()), 1.2f * size_};
        }
        // The outline grows the text on every side.
        text.width += 2.f * static_cast<float>(outlineWidth_);
        text.height += 2.f * static_cast<float>(outlineWidth_);
    }
    // Each axis is decided alone, and a positive dimension replaces the measured one, outline
    // included. Text of 100 by 20 with outline 2 grows to 104 by 24; with dimensions 150 by 0 the
    // result is 150 by 24.
    setContentSize({dimensions_.width > 0.f ? dimensions_.width : text.width,
                    dimensions_.height > 0.f ? dimensions_.height : text.height});
}

}  // namespace engine
