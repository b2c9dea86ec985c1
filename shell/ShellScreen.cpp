#include "shell/ShellScreen.h"

#include "app/GameGlobals.h"
#include "engine/audio.h"
#include "engine/layer.h"
#include "engine/scene.h"
#include "engine/sprite.h"
#include "services/Velmora.h"

engine::Scene* sceneHolding(engine::Layer* layer) {
    auto* scene = engine::Scene::create();
    if (scene && layer) scene->addChild(layer);
    return scene;
}

engine::Sprite* addSpriteAt(engine::Node* parent, const std::string& picture, engine::Vec2 position, int z) {
    auto* sprite = engine::Sprite::create(picture);
    sprite->setPosition(position);
    parent->addChild(sprite, z);
    return sprite;
}

void keepMusicPlaying() {
    if (!engine::AudioEngine::isLoop(soundbg)) soundbg = engine::AudioEngine::play2d("new_bg_sound.mp3", true, 0.2f);
}

bool placeIconAd(engine::Node* frame, engine::Vec2 framePosition, engine::Vec2 adCentre) {
    if (!Velmora::isIconADLoaded()) {
        Velmora::hideIconAd();
        return false;
    }
    frame->setPosition(framePosition);
    Velmora::showIconAd(adCentre.x, adCentre.y, 100, 100);
    return true;
}
