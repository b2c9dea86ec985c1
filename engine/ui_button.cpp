// Buttons: the box is the normal picture's, the touch phases follow the finger in and out of it.
#include "engine/ui_button.h"

namespace engine::ui {

namespace {

// Only an empty name gives null. A name whose file is missing still gets a texture of fallback
// size, so it counts as present in currentTexture and pressedZoom.
RefPtr<Texture> pictureOrNone(const std::string& name) {
    return name.empty() ? RefPtr<Texture>() : RefPtr<Texture>(TextureCache::getInstance()->addImage(name));
}

}  // namespace

Button* Button::create() { return createAutoreleased<Button>(); }

Button* Button::create(const std::string& normal, const std::string& pressed, const std::string& disabled,
                       TextureResType) {
    // The resource type is dropped here without effect, since the three loaders ignore it.
    return createAutoreleased<Button>(normal, pressed, disabled);
}

bool Button::init() {
    if (!Widget::init()) return false;
    setAnchorPoint({0.5f, 0.5f});
    return true;
}

bool Button::init(const std::string& normal, const std::string& pressed, const std::string& disabled) {
    if (!init()) return false;
    loadTextures(normal, pressed, disabled);
    return true;
}

// Pictures from a sprite sheet are looked up by the same names as files.
void Button::loadTextures(const std::string& normal, const std::string& pressed, const std::string& disabled,
                          TextureResType type) {
    loadTextureNormal(normal, type);
    loadTexturePressed(pressed, type);
    loadTextureDisabled(disabled, type);
}

void Button::loadTextureNormal(const std::string& name, TextureResType) {
    normalName_ = name;
    normal_ = pictureOrNone(name);
    // Only the normal picture sets the box, so loading the other two never resizes the button; an
    // empty name resets it to a default Size.
    setContentSize(normal_ ? normal_->getContentSize() : Size{});
}

void Button::loadTexturePressed(const std::string& name, TextureResType) { pressed_ = pictureOrNone(name); }

void Button::loadTextureDisabled(const std::string& name, TextureResType) { disabled_ = pictureOrNone(name); }

Texture* Button::currentTexture() const {
    if (!enabled_ && disabled_) return disabled_.get();
    if (enabled_ && highlighted_ && pressed_) return pressed_.get();
    return normal_.get();
}

// With the default zoom scale of 0.1 a held button is drawn at 1.1. A pressed picture suppresses
// the zoom unless the pressed action is on.
float Button::pressedZoom() const {
    if (!highlighted_ || !enabled_) return 1.f;
    if (!pressedAction_ && pressed_) return 1.f;
    return 1.f + zoomScale_;
}

void Button::cancelPress() { cancelTouch(); }

bool Button::onTouchBegan(const Vec2& worldPoint) {
    if (!enabled_) return false;
    highlighted_ = true;
    return Widget::onTouchBegan(worldPoint);
}

void Button::onTouchMoved(const Vec2& worldPoint) {
    // Tested afresh on each move, so sliding out drops the highlight and sliding back in restores
    // it.
    highlighted_ = hitTest(worldPoint);
    Widget::onTouchMoved(worldPoint);
}

void Button::onTouchEnded(const Vec2& worldPoint) {
    // Cleared before the base class is told, so code run from there sees the button released. A
    // finger lifted outside the box is passed on as a cancel, not an end.
    highlighted_ = false;
    if (hitTest(worldPoint)) Widget::onTouchEnded(worldPoint);
    else Widget::onTouchCancelled();
}

void Button::onTouchCancelled() {
    highlighted_ = false;
    Widget::onTouchCancelled();
}

// Drops the highlight without passing a cancel to the base class.
void Button::abandonTouch() { highlighted_ = false; }

}  // namespace engine::ui
