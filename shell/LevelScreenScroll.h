// The activity list: the ten activity icons in a scrolling frame, NEW on every activity never
// played; a tap counts the play, settles the ads and half a second later opens the activity.
#pragma once

#include "engine/geometry.h"
#include "engine/layer.h"
#include "engine/ui_widget.h"

#include <array>

namespace engine {
class Event;
class Scene;
class Sprite;
class Touch;
namespace ui {
class Button;
class ScrollView;
enum class ScrollEventType;
}  // namespace ui
}  // namespace engine

class LevelScreenScroll : public engine::Layer {
public:
    static engine::Scene* createScene();
    static LevelScreenScroll* create();
    LevelScreenScroll() = default;
    ~LevelScreenScroll() override = default;

    bool init() override;
    virtual bool onTouchBegan(engine::Touch* touch, engine::Event* event);
    virtual void onTouchMoved(engine::Touch* touch, engine::Event* event);
    virtual void onTouchEnded(engine::Touch* touch, engine::Event* event);

    void color_testScroll(engine::Ref* sender, engine::ui::ScrollEventType type);
    void OnButtonClick(engine::Ref* sender, engine::ui::TouchEventType type);
    void OpenLevel(float dt);
    void UIBtnRandomScale(float dt);

    // Where the scroll thumb sits for the list's vertical scrolled percentage.
    static float thumbY(float percent);

    const char* typeName() const override { return "LevelScreenScroll"; }

    engine::Vec2 touchLocation;
    engine::Sprite* background = nullptr;
    engine::Sprite* popupFrame = nullptr;
    engine::Sprite* scrollThumb = nullptr;
    engine::Sprite* scrollTrack = nullptr;
    engine::Sprite* youtubeButton = nullptr;
    engine::Sprite* iconAdFrame = nullptr;
    engine::Sprite* moreGamesButton = nullptr;
    engine::ui::ScrollView* levelScroll = nullptr;
    std::array<engine::ui::Button*, 10> levelButtons{};  // entry n-1 is activity n
    std::array<engine::Vec2, 10> levelSlots{};
    std::array<engine::Sprite*, 10> newTags{};
    bool levelChosen = false;
};
