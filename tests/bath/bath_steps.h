// The bath's driving facts, the one place the tests, the player and the monkey read them:
// its steps in order, each tool's flag values, nodes and working points, the falls its flags
// may take, and where each tool rests while nobody holds it.
#pragma once

#include "activities/bath/bath_view.h"
#include "tests/support/child_monkey.h"
#include "tests/support/tool_drive.h"

#include <vector>

enum class BathStep { Toys, Comb, Trimmer, BrushToHead, Bottle, Brushing, Pipe, Puzzle, Shower, Towel, Soap, Rinse,
                      Dryer, Clothes, Next };

using BathTool = ToolDrive<bath_view, BathStep>;

// The pipe's spray lands this far below and left of the finger.
inline constexpr engine::Vec2 kBathSpray{-120, -75};

// Toy 1, comb, trimmer, shampoo brush, bottle, brushing (bubble 1), pipe, shower (bubble 1),
// towel, soap, rinse, dryer.
const std::vector<BathTool>& bathTools();
// The tool of a step that has one (not the puzzle, the clothes or Next).
const BathTool& bathTool(BathStep step);

// The eight step flags with the falls the bath's table allows.
const std::vector<FlagRule<bath_view>>& bathFlagRules();

// Where a step's tool lies while nobody holds it: hidden with its panel shown in its place, or,
// without a panel, at `place`.
struct BathRest {
    BathStep step;
    engine::Node* (*tool)(bath_view*);
    engine::Node* (*panel)(bath_view*);
    engine::Vec2 place;
};
const std::vector<BathRest>& bathRests();

// The audio id the step's tool keeps for its looping sound (0, which never names a sound, for
// the toys, the shampoo brush, the bottle and the pipe's first use, which have none).
int bathLoopId(const bath_view* b, BathStep step);

// The step the bath waits on, read from its own flags; Clothes once the dryer is done.
BathStep currentBathStep(const bath_view* b);
// True while a tool follows a finger (its flag holds an odd, in-hand value).
bool anyBathToolInHand(const bath_view* b);
