// Activity 4's painting screen: the page chosen in the list (select_scatch) painted with twelve
// pencils, the eraser and three brush sizes; each finger move stamps brush sprites into a
// canvas that shows only inside the page's drawable area, under its outline.
#pragma once

#include "engine/geometry.h"
#include "engine/layer.h"
#include "engine/ref.h"
#include "engine/ui_widget.h"

#include <array>
#include <string>
#include <vector>

namespace engine {
class ClippingNode;
class Event;
class RenderTexture;
class Scene;
class Sprite;
class Touch;
namespace ui {
class Button;
class ScrollView;
enum class ScrollEventType;
}  // namespace ui
}  // namespace engine

// The fields stay public so that tests and the automated player can read the canvas, the
// chosen colour and brush, and where the top bar stands.
class ColorPage : public engine::Layer {
public:
    // Builds the painting screen for the page select_scatch names (the page list and the legacy
    // page picker both set it first, to 1..15) and returns a new scene holding it. A number
    // outside 1..15 still builds: its pictures are missing, so they are passed over and the
    // canvas takes the fallback picture size. When the screen cannot be built (its layer or
    // its top bar) the scene comes back empty, and the caller keeps its own screen running.
    static engine::Scene* createScene();
    ColorPage();
    ~ColorPage() override;
    bool init() override;

    virtual bool onTouchBegan(engine::Touch* touch, engine::Event* event);
    virtual void onTouchMoved(engine::Touch* touch, engine::Event* event);
    virtual void onTouchEnded(engine::Touch* touch, engine::Event* event);

    void OnButtonClick(engine::Ref* sender, engine::ui::TouchEventType type);
    void OnButtonClickVideoAd(engine::Ref* sender, engine::ui::TouchEventType type);
    // Offered with the class; nothing wires them.
    void scrollEvent(engine::Ref* sender, engine::ui::ScrollEventType type);
    void Button_On();
    void Button_Off();
    void Tap_Sound();
    void touch_manage(float dt);

    // The page pictures' names: page 7 ends in 07, page 12 in 012 ("d", "m" or "f").
    static std::string pagePicture(char kind, int page);

    const char* typeName() const override { return "ColorPage"; }

    engine::RefPtr<engine::RenderTexture> canvas;
    std::vector<engine::RefPtr<engine::Sprite>> stampSprites;
    engine::Sprite* paintBackground = nullptr;
    engine::Sprite* paintingMarker = nullptr;
    engine::Vec2 touchPoint;
    int pencilSpacing = 0;
    engine::Sprite* pageBase = nullptr;
    engine::Sprite* pageMiddle = nullptr;
    engine::Sprite* pageOutline = nullptr;
    engine::Sprite* pageStencil = nullptr;
    engine::ClippingNode* pageClip = nullptr;
    engine::Sprite* eraserIcon = nullptr;
    engine::Sprite* resetIcon = nullptr;
    engine::Sprite* paletteBack = nullptr;
    engine::ui::ScrollView* paletteList = nullptr;
    std::array<engine::ui::Button*, 13> pencilButtons{};  // by pencil number 1..12
    bool pencilsEnabled = false;
    std::array<engine::Color3B, 20> colourTable{};
    int selectedColour = 0;
    int brushSize = 0;
    engine::Sprite* paletteFront = nullptr;
    engine::ui::Button* brushPanel = nullptr;
    std::array<engine::ui::Button*, 4> brushButtons{};  // by tag 1..3
    int brushButtonTag = 0;
    // The lock touch_manage clears; nothing else reads it.
    int touchLock = 0;

private:
    void placeTopBar();
};
