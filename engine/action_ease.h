// Easing wrappers: the wrapped tween runs over the same duration with its time bent by a curve.
#pragma once

#include "engine/action.h"
#include "engine/easing.h"

namespace engine {

// The curve's part, update(t), is EaseCurve's.
class ActionEase : public ActionInterval {
public:
    ActionEase(ActionInterval* inner, float param);
    void startWithTarget(Node* target) override;
    void stop() override;
    bool movesTarget() const override { return inner_->movesTarget(); }
    ActionInterval* getInnerAction() const { return inner_.get(); }

protected:
    RefPtr<ActionInterval> inner_;
    float param_;
};

// The curve is a template argument and the class final so that every frame's step reaches the
// curve and the inner tween's update() with one virtual call, not three.
template <Easing Curve>
class EaseCurve final : public ActionEase {
public:
    // param is the elastic period; the other curves have none.
    static EaseCurve* create(ActionInterval* inner, float param = kDefaultElasticPeriod) {
        return inner ? makeAutoreleased<EaseCurve>(inner, param) : nullptr;
    }
    EaseCurve(ActionInterval* inner, float param) : ActionEase(inner, param) {}
    bool step(double dt) override { return stepTween(*this, dt); }
    void update(float t) override { inner_->update(ease<Curve>(t, param_)); }
};

using EaseBackIn = EaseCurve<Easing::BackIn>;
using EaseBackOut = EaseCurve<Easing::BackOut>;
using EaseBackInOut = EaseCurve<Easing::BackInOut>;
using EaseElasticOut = EaseCurve<Easing::ElasticOut>;
using EaseElasticInOut = EaseCurve<Easing::ElasticInOut>;
using EaseBounceOut = EaseCurve<Easing::BounceOut>;

}  // namespace engine
