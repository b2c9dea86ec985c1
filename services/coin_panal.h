// The top bar an activity lays over itself: the ways out (exit pop-up, activity picker, Next),
// the more-games and video buttons, Next's sparkle and the coin count nobody sees.
#pragma once

#include "engine/event_listener.h"
#include "engine/geometry.h"
#include "engine/label.h"
#include "engine/layer.h"
#include "engine/particle_system.h"
#include "engine/sprite.h"
#include "engine/touch.h"

#include <vector>

namespace engine {
class Scene;
}

// Not a VelmoraRewardListener, although it has operations of the same names.
class coin_panal : public engine::Layer {
public:
    static coin_panal* create();
    // Nothing calls it: a scene holding nothing but a bar.
    static engine::Scene* createScene();
    ~coin_panal() override;
    bool init() override;
    const char* typeName() const override { return "coin_panal"; }

    virtual bool onTouchesBegan(engine::Touch* touch, engine::Event* event);
    virtual void onTouchesMoved(engine::Touch* touch, engine::Event* event);
    virtual void onTouchesEnded(engine::Touch* touch, engine::Event* event);
    virtual void onRewardAdLoaded();
    virtual void onRewardAdFailedToLoad();
    virtual void onUserEarnedReward();
    // The back key does nothing while a bar is on screen.
    virtual void onKeyReleased(engine::KeyCode key, engine::Event* event);

    void Replace_Level();
    void Replace_Next();
    void Replace_Back();
    void UIBtnRandomScale(float dt);
    void EnabledKeyBack(float dt);
    void Coin_value_plus();
    void Coin_value_minus();
    void Coin_Reduce(const engine::Vec2& target, int n);
    void Enter_Next_Btn();
    void Exit_Next_Btn();
    void generate_random(int n);
    static void Tap_Sound();
    static void Start_Vocal();

    engine::Sprite* hiddenNextSprite = nullptr;
    engine::Sprite* homeButton = nullptr;
    engine::Sprite* playButton = nullptr;
    engine::Sprite* levelButton = nullptr;
    engine::Sprite* nextButton = nullptr;
    engine::Sprite* moreGamesButton = nullptr;
    engine::Sprite* previousButton = nullptr;
    engine::Sprite* iconAdFrame = nullptr;
    engine::Sprite* coinIcon = nullptr;
    engine::Label* coinLabel = nullptr;
    engine::Sprite* youtubeButton = nullptr;
    engine::ParticleSystemQuad* nextParticle = nullptr;
    std::vector<int> randomOrder;
    // Never filled: Coin_Reduce has nothing to fly until a screen creates coin sprites.
    std::vector<engine::Sprite*> coinSprites;
    engine::Vec2 touchLocation;

private:
    bool keysEnabled_ = false;
};

// rand() modulo n, beside the bar as the shuffles use it.
int myrandom1(int n);

// The end of an activity: the bar's parked Next button moves in 1 s to `target`; once it has
// arrived its sparkle restarts at once and then every second for the rest of the screen's life.
// Most screens pass (x where Next was parked, 972).
void NextButtonReveal(coin_panal* bar, const engine::Vec2& target);
