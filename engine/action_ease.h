// Easing wrappers: the wrapped tween runs over the same duration with its time bent by a curve.
#pragma once

#include "engine/action.h"
#include "engine/easing.h"

namespace engine {

class ActionEase : public ActionInterval {
public:
    ActionEase(ActionInterval* inner, Easing curve, float param);
    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float t) override;
    bool movesTarget() const override { return inner_->movesTarget(); }
    ActionInterval* getInnerAction() const { return inner_.get(); }

private:
    RefPtr<ActionInterval> inner_;
    Easing curve_;
    float param_;
};

template <Easing Curve>
class EaseCurve : public ActionEase {
public:
    // param is the elastic period; the other curves have none.
    static EaseCurve* create(ActionInterval* inner, float param = kDefaultElasticPeriod) {
        return inner ? makeAutoreleased<EaseCurve>(inner, param) : nullptr;
    }
    EaseCurve(ActionInterval* inner, float param) : ActionEase(inner, Curve, param) {}
};

using EaseBackIn = EaseCurve<Easing::BackIn>;
using EaseBackOut = EaseCurve<Easing::BackOut>;
using EaseBackInOut = EaseCurve<Easing::BackInOut>;
using EaseElasticOut = EaseCurve<Easing::ElasticOut>;
using EaseElasticInOut = EaseCurve<Easing::ElasticInOut>;
using EaseBounceOut = EaseCurve<Easing::BounceOut>;

}  // namespace engine
