// The exit pop-up pushed over an activity: Yes back to the puppy picker, No back to the
// activity, and a strip of the activities, least played first, that opens another one.
#pragma once

#include "engine/event_listener.h"
#include "engine/geometry.h"
#include "engine/layer.h"
#include "engine/scene.h"
#include "engine/sprite.h"
#include "engine/touch.h"
#include "engine/ui_button.h"
#include "engine/ui_scroll_view.h"
#include "shell/ActivityStrip.h"

#include <array>

// The node pointers are plain references into the layer's own tree and are filled by init, so they
// are null before it has run.
class Exit_PopUp_Ad_View : public engine::Layer {
public:
    // Tied to the strip's constant because the arrays below must match the array types in
    // ActivityStripParts.
    static constexpr int kActivities = kStripActivities;

    // Wraps create() in a scene, ready to be pushed.
    static engine::Scene* scene();
    static Exit_PopUp_Ad_View* create();
    ~Exit_PopUp_Ad_View() override;
    bool init() override;
    const char* typeName() const override { return "Exit_PopUp_Ad_View"; }

    virtual bool onTouchBegan(engine::Touch* touch, engine::Event* event);
    virtual void onTouchMoved(engine::Touch* touch, engine::Event* event);
    virtual void onTouchEnded(engine::Touch* touch, engine::Event* event);

    void touchEvent(engine::Ref* sender, engine::ui::TouchEventType type);
    void Yes_touchEvent(engine::Ref* sender, engine::ui::TouchEventType type);
    void No_touchEvent(engine::Ref* sender, engine::ui::TouchEventType type);
    void More_touchEvent(engine::Ref* sender, engine::ui::TouchEventType type);
    void youtubeChannelBtn_touchEvent(engine::Ref* sender, engine::ui::TouchEventType type);
    // Acts on Ended, where Yes and No act on Began, so touching an icon down is not yet a pick.
    void OnButtonClick(engine::Ref* sender, engine::ui::TouchEventType type);
    // The activity switch, as a one-shot of this screen.
    void OpenLevel(float dt);
    void UIBtnRandomScale(float dt);
    void menuCloseCallback(engine::Ref* sender);

    engine::Vec2 touchLocation;
    engine::Size winSize;
    engine::ui::Button* backgroundButton = nullptr;
    engine::ui::Button* yesButton = nullptr;
    engine::ui::Button* noButton = nullptr;
    engine::ui::Button* moreGamesButton = nullptr;
    // A button by type only: init gives it no listener.
    engine::ui::Button* popupFrame = nullptr;
    engine::ui::Button* youtubeButton = nullptr;
    engine::Sprite* iconAdFrame = nullptr;
    engine::ui::ScrollView* levelStrip = nullptr;
    // Entry n - 1 is activity n, wherever its icon stands.
    std::array<engine::ui::Button*, kActivities> levelButtons{};
    // Indexed by place, not by activity.
    std::array<engine::Vec2, kActivities> levelSlots{};
    std::array<engine::Sprite*, kActivities> newTags{};
    // True from an accepted icon tap onwards; reset only when the switch opens nothing.
    bool levelChosen = false;
};
