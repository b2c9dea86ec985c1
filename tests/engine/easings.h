// Every easing wrapper the screens name, for tests that must hold under each of them.
#pragma once

#include "engine/action_ease.h"

#include <functional>
#include <utility>
#include <vector>

using EasingWrap = std::function<engine::ActionInterval*(engine::ActionInterval*)>;

// Hands out one constant list, built on the first call and shared by later ones, that pairs a
// label with a function turning an action into its eased form.
inline const std::vector<std::pair<const char*, EasingWrap>>& everyEasing() {
    using namespace engine;
    // The first entry returns its argument unwrapped, so a loop over the list covers the uneased
    // case too.
    static const std::vector<std::pair<const char*, EasingWrap>> easings = {
        {"none", [](ActionInterval* a) { return a; }},
        {"back in", [](ActionInterval* a) { return EaseBackIn::create(a); }},
        {"back out", [](ActionInterval* a) { return EaseBackOut::create(a); }},
        {"back in-out", [](ActionInterval* a) { return EaseBackInOut::create(a); }},
        {"elastic out", [](ActionInterval* a) { return EaseElasticOut::create(a, 0.3f); }},
        {"elastic in-out", [](ActionInterval* a) { return EaseElasticInOut::create(a, 0.3f); }},
        {"bounce out", [](ActionInterval* a) { return EaseBounceOut::create(a); }},
    };
    return easings;
}
