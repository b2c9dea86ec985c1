// A button drawn from a normal, a pressed and a disabled picture, any of them empty.
#pragma once

#include "engine/textures.h"
#include "engine/ui_widget.h"

#include <string>

namespace engine::ui {

enum class TextureResType { Local = 0, Plist = 1 };

class Button : public Widget {
public:
    static Button* create();
    static Button* create(const std::string& normal, const std::string& pressed = "",
                          const std::string& disabled = "", TextureResType type = TextureResType::Local);
    bool init() override;
    bool init(const std::string& normal, const std::string& pressed, const std::string& disabled);

    void loadTextures(const std::string& normal, const std::string& pressed, const std::string& disabled,
                      TextureResType type = TextureResType::Local);
    void loadTextureNormal(const std::string& name, TextureResType type = TextureResType::Local);
    void loadTexturePressed(const std::string& name, TextureResType type = TextureResType::Local);
    void loadTextureDisabled(const std::string& name, TextureResType type = TextureResType::Local);

    const std::string& getNormalPictureName() const { return normalName_; }
    // What is drawn now: pressed while held inside, disabled when disabled (falling back to normal).
    Texture* currentTexture() const;

    void setEnabled(bool enabled) { enabled_ = enabled; }
    bool isEnabled() const { return enabled_; }
    bool isHighlighted() const { return highlighted_; }

    void setZoomScale(float scale) { zoomScale_ = scale; }
    float getZoomScale() const { return zoomScale_; }
    void setPressedActionEnabled(bool enabled) { pressedAction_ = enabled; }
    // The factor the picture is drawn at about its centre: 1 + zoom scale while held inside
    // (when pressed action is on, or there is no pressed picture to show instead), else 1.
    // Drawing only: the button's box and scale stay as they are.
    float pressedZoom() const;

    // A scroll view that starts scrolling under a held button cancels it.
    void cancelPress();

    const char* typeName() const override { return "Button"; }

protected:
    bool onTouchBegan(const Vec2& worldPoint) override;
    void onTouchMoved(const Vec2& worldPoint) override;
    void onTouchEnded(const Vec2& worldPoint) override;
    void onTouchCancelled() override;
    void abandonTouch() override;

private:
    std::string normalName_;
    RefPtr<Texture> normal_;
    RefPtr<Texture> pressed_;
    RefPtr<Texture> disabled_;
    bool enabled_ = true;
    bool highlighted_ = false;
    float zoomScale_ = 0.1f;
    bool pressedAction_ = false;
};

}  // namespace engine::ui
