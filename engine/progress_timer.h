// A bar-type progress timer over a sprite, and the action that drives its percentage.
#pragma once

#include "engine/action_interval.h"
#include "engine/sprite.h"

namespace engine {

class ProgressTimer : public Node {
public:
    enum class Type { Radial, Bar };

    static ProgressTimer* create(Sprite* sprite);
    bool init() override;
    bool init(Sprite* sprite);

    void setType(Type t) { type_ = t; }
    Type getType() const { return type_; }
    // Where the bar grows from, and which axes it grows along (1 = grows, 0 = full).
    void setMidpoint(const Vec2& p) { midpoint_ = p; }
    const Vec2& getMidpoint() const { return midpoint_; }
    void setBarChangeRate(const Vec2& r) { changeRate_ = r; }
    const Vec2& getBarChangeRate() const { return changeRate_; }

    // Kept as a 32-bit float, clamped to 0..100: screens count steps of 0.2 in float.
    void setPercentage(float percent);
    float getPercentage() const { return percentage_; }

    Sprite* getSprite() const { return sprite_.get(); }
    // The part of the sprite's rectangle (in its own units) that shows at this percentage.
    Rect visibleRect() const;

    const char* typeName() const override { return "ProgressTimer"; }

private:
    RefPtr<Sprite> sprite_;
    Type type_ = Type::Radial;
    Vec2 midpoint_{0.5f, 0.5f};
    Vec2 changeRate_{1.f, 1.f};
    float percentage_ = 0.f;
};

// Moves a progress timer's percentage from its current value to the target, landing exactly.
class ProgressTo : public ActionInterval {
public:
    static ProgressTo* create(float duration, float percent);
    ProgressTo(float duration, float percent);
    void startWithTarget(Node* target) override;
    void update(float t) override;

private:
    float from_ = 0.f;
    float to_ = 0.f;
};

}  // namespace engine
