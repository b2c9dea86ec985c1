// What the two activity pickers share: a framed scrolling list of the ten activity icons,
// least played first, a Close button, and more-games, WhatsApp and YouTube buttons. A tap on
// an icon counts the play and opens the activity at once.
#pragma once

#include "engine/geometry.h"
#include "engine/layer.h"
#include "engine/ui_widget.h"

#include <array>

namespace engine {
class Event;
class Sprite;
class Touch;
namespace ui {
class Button;
class ScrollView;
enum class ScrollEventType;
}  // namespace ui
}  // namespace engine

class ActivityPicker : public engine::Layer {
public:
    using SlotTable = std::array<engine::Vec2, 10>;

    bool init() override;
    virtual bool onTouchBegan(engine::Touch* touch, engine::Event* event);
    virtual void onTouchMoved(engine::Touch* touch, engine::Event* event);
    virtual void onTouchEnded(engine::Touch* touch, engine::Event* event);

    void color_testScroll(engine::Ref* sender, engine::ui::ScrollEventType type);
    void OnButtonClick(engine::Ref* sender, engine::ui::TouchEventType type);
    void CloseButton_OnButtonClick(engine::Ref* sender, engine::ui::TouchEventType type);
    void UIBtnRandomScale(float dt);

    // Where the scroll thumb sits for the list's vertical scrolled percentage.
    static float thumbY(float percent);

    engine::Vec2 touchLocation;
    engine::Sprite* background = nullptr;
    engine::Sprite* popupFrame = nullptr;
    engine::Sprite* moreGamesButton = nullptr;
    engine::Sprite* iconAdFrame = nullptr;
    engine::Sprite* whatsappButton = nullptr;
    engine::Sprite* youtubeButton = nullptr;
    engine::Sprite* scrollThumb = nullptr;
    engine::Sprite* scrollTrack = nullptr;
    engine::ui::ScrollView* levelScroll = nullptr;
    std::array<engine::ui::Button*, 10> levelButtons{};  // entry n-1 is activity n
    SlotTable levelSlots{};                               // slot 0 first
    std::array<engine::Sprite*, 10> newTags{};
    bool levelChosen = false;
    engine::ui::Button* closeButton = nullptr;

protected:
    ActivityPicker(const SlotTable& slots, bool hidesRectangleBanner)
        : slotOrder_(slots), hidesRectangleBanner_(hidesRectangleBanner) {}

private:
    const SlotTable slotOrder_;
    const bool hidesRectangleBanner_;
};
