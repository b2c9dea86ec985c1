// The easing table read with a kind known only when running.
#include "engine/easing.h"

namespace engine {

float ease(Easing curve, float t, float param) {
    return curves::bend(curve, t, param);
}

}  // namespace engine
