// The between-activities loading screen: a bar that fills in ten seconds and then opens the
// activity LEVELNO names, and a strip of the activities, least played first, to jump elsewhere.
#pragma once

#include "engine/event_listener.h"
#include "engine/geometry.h"
#include "engine/label.h"
#include "engine/layer.h"
#include "engine/progress_timer.h"
#include "engine/scene.h"
#include "engine/sprite.h"
#include "engine/touch.h"
#include "engine/ui_button.h"
#include "engine/ui_scroll_view.h"
#include "shell/ActivityStrip.h"

#include <array>

class loading_screen_complete : public engine::Layer {
public:
    static constexpr int kActivities = kStripActivities;

    static engine::Scene* createScene();
    static loading_screen_complete* create();
    ~loading_screen_complete() override;
    bool init() override;
    const char* typeName() const override { return "loading_screen_complete"; }

    virtual bool onTouchBegan(engine::Touch* touch, engine::Event* event);
    virtual void onTouchMoved(engine::Touch* touch, engine::Event* event);
    virtual void onTouchEnded(engine::Touch* touch, engine::Event* event);

    void progressbar_fill_start(float dt);
    void progress_done(float dt);
    void Open_Level(float dt);
    void OnButtonClick(engine::Ref* sender, engine::ui::TouchEventType type);
    void UIBtnRandomScale(float dt);
    // The activity switch as this screen's one-shot; the strip's pick runs it.
    void OpenLevel(float dt);
    void menuCloseCallback(engine::Ref* sender);

    engine::Sprite* youtubeButton = nullptr;
    bool rateRequested = false;
    engine::Vec2 touchLocation;
    engine::Sprite* background = nullptr;
    engine::Sprite* moreGamesButton = nullptr;
    engine::Sprite* iconAdFrame = nullptr;
    engine::Sprite* barBack = nullptr;
    engine::ProgressTimer* progressBar = nullptr;
    engine::Sprite* loadingAnimation = nullptr;
    engine::Label* percentLabel = nullptr;
    engine::ui::ScrollView* levelScroll = nullptr;
    // Entry n - 1 for activity n; slot k - 1 for strip position k.
    std::array<engine::ui::Button*, kActivities> levelButtons{};
    std::array<engine::Vec2, kActivities> levelSlots{};
    std::array<engine::Sprite*, kActivities> newTags{};
    bool levelChosen = false;
};
