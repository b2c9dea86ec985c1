// The easing curves, one table indexed by kind. Every curve maps 0 to exactly 0 and 1 to
// exactly 1, so an eased action still lands on its target.
#pragma once

namespace engine {

enum class Easing { Linear, BackIn, BackOut, BackInOut, ElasticOut, ElasticInOut, BounceOut };

inline constexpr float kDefaultElasticPeriod = 0.3f;

// param is the period of the elastic curves; the others ignore it.
float ease(Easing curve, float t, float param = kDefaultElasticPeriod);

// The same, with the kind fixed when compiled (defined for every kind in easing.cpp).
template <Easing Curve>
float ease(float t, float param = kDefaultElasticPeriod);

}  // namespace engine
