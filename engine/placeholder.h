// Stand-in for a picture whose file is absent: a flat box in a colour of its own,
// outlined and labelled with the picture's name, so a screenshot shows the layout.
#pragma once

#include "engine/canvas.h"
#include "engine/font.h"

#include <string_view>

namespace engine {

// A mid-saturation colour from a hash of the name's bytes: the same on every
// run and machine, and most likely different for different names.
Color3B placeholderColor(std::string_view name);

// Draws the box `local` (usually the picture's (0, 0, width, height)) as a
// sprite would draw the picture: tinted, at `opacity`. The name is written in
// small upright text centred in the box, cut off at its edge, and left out
// when no line fits inside the outline or when `font` is null.
void drawPlaceholder(Canvas& canvas, std::string_view name, const Rect& local, const Transform& localToTarget,
                     uint8_t opacity, Color3B tint, Font* font);

}  // namespace engine
