#include "services/viewScale.h"

#include "app/GameApplication.h"
#include "app/GameGlobals.h"
#include "engine/action_composite.h"
#include "engine/action_instant.h"
#include "engine/action_interval.h"
#include "engine/audio.h"
#include "engine/node.h"
#include "services/Velmora.h"

void viewScale(engine::Node* node) {
    using namespace engine;
    if (!node) return;
    GameApplication::GetBannerHeight(node);
    // The action lives and dies with the node, so the raw pointer never outlives it.
    node->runAction(RepeatForever::create(
        Sequence::create(DelayTime::create(1.f), CallFunc::create([node] { GameApplication::GetBannerHeight(node); }))));
}

void GameApplication::GetBannerHeight(engine::Node* node) {
    using engine::AudioEngine;
    // A paused music still loops and is left alone; a stopped or ended one is started again.
    if (!AudioEngine::isLoop(soundbg)) soundbg = AudioEngine::play2d("new_bg_sound.mp3", true, 0.2f);

    if (!node || node->getScaleY() != 1.0f) return;
    node->setAnchorPoint({0.5f, 0.f});
    const int h = Velmora::getBannerHeight();
    // Only a height that leaves part of the screen is taken: anything else (no banner yet, a
    // negative or oversized answer, an unknown device height) would flip, hide or NaN the
    // layer for good, since it is squeezed once. It is asked again at the next check.
    if (Device_Resosultion_Height > 0.f && h > 0 && static_cast<float>(h) < Device_Resosultion_Height)
        node->setScaleY(1.0f - static_cast<float>(h) / Device_Resosultion_Height);
}
