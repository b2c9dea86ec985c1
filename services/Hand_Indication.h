// The hint layer of the garden, the nail salon and the washroom: a stock of parked hint
// pictures that its operations animate, particle bursts, and the praise voice.
#pragma once

#include "engine/action.h"
#include "engine/geometry.h"
#include "engine/layer.h"
#include "engine/particle_system.h"
#include "engine/sprite.h"

#include <array>
#include <cstdint>
#include <string>

namespace engine {
class Scene;
}

class Hand_Indication : public engine::Layer {
public:
    static constexpr int kCircles = 20;
    static constexpr int kGardenHands = 19;
    static constexpr int kArrows = 15;

    static Hand_Indication* create();
    // Nothing calls it: a scene holding nothing but a hint layer.
    static engine::Scene* createScene();
    ~Hand_Indication() override;
    bool init() override;
    const char* typeName() const override { return "Hand_Indication"; }

    // `repeat` is handed to the repeat action as unsigned: -1 runs until a hide operation.
    // Indexes count from 1; one outside its table is ignored.
    void OneWayMove(engine::Vec2 from, engine::Vec2 to, int rotation, float delay, float scale, int repeat);
    void HideHand();
    void Arrow1Indi(engine::Vec2 pos, float delay, float scale, int repeat);
    void HideArrow1();
    void Arrow2Indi(engine::Vec2 pos, float delay, float scale, int repeat, int index);
    void HideArrow2(int index);
    void HideAllArrow2(int n);
    void Round1Indi1(engine::Vec2 pos, float delay, float scale, int repeat, int index, int extra);
    void HideRound1(int index);
    void Particle(engine::Vec2 pos, float scale, float delay, const std::string& file);
    void Appriciation();

    void TowWayMove(engine::Vec2 from, engine::Vec2 to, int rotation, float delay, float scale, int repeat);
    void TwoMove(engine::Vec2 p1, engine::Vec2 p2, engine::Vec2 p3, int rotation, float delay, float scale, int repeat);
    void Blink(engine::Vec2 pos, int rotation, float delay, float scale, int repeat);
    void TapEffect(engine::Vec2 pos, float delay, float scale, int repeat, int rotation);
    void MultiTapEffect(engine::Vec2 pos, float delay, float scale, int repeat, int index);
    void RoundGarden(engine::Vec2 pos, float delay, float scale, int repeat, int index, int extra);
    void GardenHideRound(int index);
    void HideAllRound1(int n);
    void OneWayMove_MoveTool(engine::Vec2 from, engine::Vec2 to, int rotation, float delay, float scale, int repeat);
    void OneWayMove_Blink(engine::Vec2 from, engine::Vec2 to, int rotation, float delay, float scale, int repeat);
    void OneWayMove_Rotate(engine::Vec2 from, engine::Vec2 to, int rotation, float delay, float scale, int repeat);
    void Particle1(engine::Vec2 pos, float scale, float delay, const std::string& file);
    void Full_Screen_Particle(engine::Vec2 pos, float scale, float delay, const std::string& file);

    engine::Sprite* praiseTimer = nullptr;
    engine::Sprite* hintHand = nullptr;
    engine::Sprite* secondHintHand = nullptr;
    // Entry 0 is unused so that the tables are addressed by the numbers the activities use.
    std::array<engine::Sprite*, kCircles + 1> hintCircles{};
    std::array<engine::Sprite*, kGardenHands + 1> gardenHintHands{};
    engine::Sprite* hintArrow = nullptr;
    std::array<engine::Sprite*, kArrows + 1> hintArrows{};
    engine::ParticleSystemQuad* particleNode = nullptr;
    engine::ParticleSystemQuad* fullScreenParticleNode = nullptr;
    engine::ParticleSystemQuad* particle1Node = nullptr;

private:
    using BurstField = engine::ParticleSystemQuad* Hand_Indication::*;
    void placeBurst(BurstField field, engine::Vec2 pos, float scale, const std::string& file);
    // The system the field names now, provided it still hangs in this layer.
    engine::ParticleSystemQuad* restartLatest(BurstField field);
    // Restarts the field's latest system, plays the sound and praises.
    engine::FiniteTimeAction* burstCall(BurstField field, const char* sound);
    static void oneWay(engine::Sprite* hand, engine::Vec2 from, engine::Vec2 to, int rotation, float delay,
                       float scale, int repeat, std::uint8_t opacity);
};
