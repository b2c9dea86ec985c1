/*
 * Turns y-up points into y-down ones by subtracting y from the design height; x is unchanged.
 */
#include "engine/touch.h"

#include "engine/view.h"

namespace engine {

Vec2 Touch::getLocationInView() const { return {location_.x, kDesignSize.height - location_.y}; }

Vec2 Touch::getPreviousLocationInView() const { return {previous_.x, kDesignSize.height - previous_.y}; }

}  // namespace engine
