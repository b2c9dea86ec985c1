// The colouring book's automated player, callable from any test folder (the ten-activity cycle
// too): from the running page list through the first open page in view, strokes with pencils,
// brush sizes and the eraser, to Next and the between-activities screen. Touches go to live
// node places on the window; waits are on the screens' own list, palette and cooldown.
#pragma once

#include "engine/geometry.h"
#include "tests/support/activity_fixture.h"

#include <vector>

class ColorPage;
class coin_panal;

namespace colouring {

constexpr int kEraser = 0;
constexpr int kDefaultBrush = 0;

// One stroke across the page, in the painting layer's own coordinates.
struct Stroke {
    int pencil;  // 1..12, or kEraser
    int brush;   // 1..3, or kDefaultBrush to keep what is chosen (the default brush at first)
    engine::Vec2 from;
    engine::Vec2 to;
};

// Three pencils, one of them beyond the palette's first view; each brush size and the default
// brush; the eraser last, across the first stroke.
const std::vector<Stroke>& defaultStrokes();

// From the running activity list, the tap on activity 4; then (also from a between-activities
// screen that leads to it) the wait until the page list runs.
void enterColouring(ActivityTest& game);

// Plays the page list (entered as enterColouring does when it is not running yet) to its first
// open page, paints the strokes and leaves through Next; expects LEVELNO raised by one. The
// painting has no end of its own: with `checkTexels` (white brush pictures in the assets, so
// that stamps carry their colour exactly) the canvas is checked before Next.
void playColouring(ActivityTest& game, bool checkTexels = false,
                   const std::vector<Stroke>& strokes = defaultStrokes());

// The player's steps, for tests that play part of the walk.
// Waits for the list at its top and taps the first page in view without a badge: its number.
int openFirstOpenPage(ActivityTest& game);
// Paints the strokes on the running painting screen, checks them when asked, and taps Next.
void finishPainting(ActivityTest& game, const std::vector<Stroke>& strokes, bool checkTexels);
// Brings the pencil into the palette's view (a drag above the pencils) and touches it.
void choosePencil(ActivityTest& game, ColorPage* page, int pencil);
// One stroke a move a frame: the bar leaves with the first painting move and is back at the lift.
void paint(ActivityTest& game, const Stroke& stroke);
// Taps Next once it stands still; again if the top bar's attention loop held it.
void tapNext(ActivityTest& game);

// The five top-bar buttons stand where the painting screen laid them out.
bool barInPlace(const coin_panal* bar);
// The canvas texel under a layer point (the canvas's lower-left corner lies at (120, 270)).
engine::Color4B texelAt(const ColorPage* page, engine::Vec2 layerPoint);
// Expects the texels along each stroke (where no later stroke crossed it) in its colour, and
// three corners of the page bare.
void expectPainting(const ColorPage* page, const std::vector<Stroke>& strokes);

}  // namespace colouring
