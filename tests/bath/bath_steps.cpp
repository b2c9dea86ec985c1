/*
 * Supplies the data for driving each bath step and works out from the screen's flags which step is
 * on and whether a tool is held. The tables are built on first use and store functions instead of
 * node pointers, so one table serves every bath opened later. The flag values tie the parts
 * together: a hold value in the tool table is the value the rules let fall back, and the even
 * value after it is what currentBathStep takes as progress. A changed flag value therefore has to
 * be changed in all of these places.
 */
#include "tests/bath/bath_steps.h"

#include "engine/sprite.h"

#include <stdexcept>

using namespace engine;

namespace {

// Shared by the pipe, shower and rinse steps, which use the same node. It lies 1500 to the left of
// where the pipe is parked when the screen is built.
constexpr Vec2 kPipePlace{678.0f, 377.7f};

}  // namespace

// In each row the two numbers are the flag's value while the tool waits and while it is held; then
// come the node, the point to grab and the point to work at. One flag can serve several steps:
// combTrimmerFlag uses 0 and 1 for the comb, 2 and 3 for the trimmer.
const std::vector<BathTool>& bathTools() {
    using B = bath_view;
    using T = const ActivityTest&;
    using S = BathStep;
    // The pipe is grabbed 10 to the right of its anchor, which sits a tenth of the way along the
    // node, and not at its centre. Its spray lands at (-120, -75) from the finger, so wetting a
    // point at (300, 400) takes a finger at (420, 475).
    static const std::vector<BathTool> all = {
        {"toy", S::Toys, [](B* b) -> int& { return b->toysFlag; }, 0, 1, [](B* b) -> Node* { return b->panelToys[1]; },
         [](T, B* b) { return ActivityTest::centreOf(b->panelToys[1]); },
         [](T, B* b) { return ActivityTest::centreOf(b->tub); }},
        {"comb", S::Comb, [](B* b) -> int& { return b->combTrimmerFlag; }, 0, 1, [](B* b) -> Node* { return b->combPanel; },
         [](T, B* b) { return ActivityTest::centreOf(b->combPanel); },
         [](T t, B* b) { return t.fingerFor(b->combHair, {30, 50}); }},
        {"trimmer", S::Trimmer, [](B* b) -> int& { return b->combTrimmerFlag; }, 2, 3,
         [](B* b) -> Node* { return b->trimmerPanel; }, [](T, B* b) { return ActivityTest::centreOf(b->trimmerPanel); },
         [](T t, B* b) { return t.fingerFor(b->trimHair, {-35, 100}); }},
        {"shampoo brush", S::BrushToHead, [](B* b) -> int& { return b->shampooFlag; }, 0, 1,
         [](B* b) -> Node* { return b->shampooDropBrush; },
         [](T, B* b) { return ActivityTest::centreOf(b->shampooDropBrush); },
         [](T t, B*) { return t.onWindow({273.6f, 641.8f}); }},
        {"bottle", S::Bottle, [](B* b) -> int& { return b->shampooFlag; }, 2, 3,
         [](B* b) -> Node* { return b->shampooBottle; }, [](T, B* b) { return ActivityTest::centreOf(b->shampooBottle); },
         [](T, B* b) { return ActivityTest::centreOf(b->shampooDropBrush); }},
        {"brushing", S::Brushing, [](B* b) -> int& { return b->shampooFlag; }, 4, 5,
         [](B* b) -> Node* { return b->shampooDropBrush; },
         [](T, B* b) { return ActivityTest::centreOf(b->shampooDropBrush); },
         [](T t, B* b) { return t.fingerFor(b->shampooBubbles[1], {-50, 0}); }},
        {"pipe", S::Pipe, [](B* b) -> int& { return b->pipeFlag; }, 0, 1, [](B* b) -> Node* { return b->showerPipe; },
         [](T, B* b) { return ActivityTest::anchorOf(b->showerPipe) + Vec2{10, 0}; },
         [](T t, B* b) { return t.fingerFor(b->shampooBubbles[1], kBathSpray); }},
        {"shower", S::Shower, [](B* b) -> int& { return b->showerFlag; }, 0, 1, [](B* b) -> Node* { return b->showerPipe; },
         [](T, B* b) { return ActivityTest::anchorOf(b->showerPipe) + Vec2{10, 0}; },
         [](T t, B* b) { return t.fingerFor(b->shampooBubbles[1], kBathSpray); }},
        {"towel", S::Towel, [](B* b) -> int& { return b->towelFlag; }, 0, 1, [](B* b) -> Node* { return b->towelPanel; },
         [](T, B* b) { return ActivityTest::centreOf(b->towelPanel); },
         [](T, B* b) { return ActivityTest::centreOf(b->bodyWater); }},
        {"soap", S::Soap, [](B* b) -> int& { return b->soapFlag; }, 0, 1, [](B* b) -> Node* { return b->soap; },
         [](T, B* b) { return ActivityTest::centreOf(b->soap); },
         [](T, B* b) { return ActivityTest::centreOf(b->bodySoap); }},
        {"rinse", S::Rinse, [](B* b) -> int& { return b->soapFlag; }, 2, 3, [](B* b) -> Node* { return b->showerPipe; },
         [](T, B* b) { return ActivityTest::anchorOf(b->showerPipe) + Vec2{10, 0}; },
         [](T t, B* b) { return t.fingerFor(b->bodySoap, kBathSpray); }},
        {"dryer", S::Dryer, [](B* b) -> int& { return b->dryerFlag; }, 0, 1, [](B* b) -> Node* { return b->dryerPanel; },
         [](T, B* b) { return ActivityTest::centreOf(b->dryerPanel); },
         [](T t, B* b) { return t.fingerFor(b->bodySoap, {-120, 50}); }},
    };
    return all;
}

// Returns a reference into the static table, so it stays valid after the call. A step without a
// row throws instead of handing back a null pointer.
const BathTool& bathTool(BathStep step) {
    if (const BathTool* tool = toolFor(bathTools(), step)) return *tool;
    throw std::logic_error("no tool for that step");
}

// Each pair is a value and the value it may fall to. A dropped trimmer goes from 3 to 2 and not to
// 0, so the combing before it stays done. The extra condition on pipeFlag concerns only a fall
// from 3, which is accepted while showerFlag is still 50; the fall from 1 to 0 passes either way.
const std::vector<FlagRule<bath_view>>& bathFlagRules() {
    using B = bath_view;
    static const std::vector<FlagRule<B>> rules = {
        {"toysFlag", [](B* b) -> int& { return b->toysFlag; }, {{1, 0}, {2, 0}}},
        {"combTrimmerFlag", [](B* b) -> int& { return b->combTrimmerFlag; }, {{1, 0}, {3, 2}}},
        {"shampooFlag", [](B* b) -> int& { return b->shampooFlag; }, {{1, 0}, {3, 2}, {5, 4}}},
        // The puzzle takes taps again only while it is open.
        {"pipeFlag", [](B* b) -> int& { return b->pipeFlag; }, {{1, 0}, {3, 2}},
         [](const B* b, int from, int) { return from != 3 || b->showerFlag == 50; }},
        {"showerFlag", [](B* b) -> int& { return b->showerFlag; }, {{1, 0}}},
        {"towelFlag", [](B* b) -> int& { return b->towelFlag; }, {{1, 0}}},
        {"soapFlag", [](B* b) -> int& { return b->soapFlag; }, {{1, 0}, {3, 2}}},
        {"dryerFlag", [](B* b) -> int& { return b->dryerFlag; }, {{1, 0}}},
    };
    return rules;
}

// A row with a panel leaves its place empty, and that zero is no position to compare with. The
// shampoo brush appears as two nodes: shampooDropBrush before it goes to the head, and brush,
// resting up at the head, during the brushing.
const std::vector<BathRest>& bathRests() {
    using B = bath_view;
    using S = BathStep;
    static const std::vector<BathRest> all = {
        {S::Comb, [](B* b) -> Node* { return b->comb; }, [](B* b) -> Node* { return b->combPanel; }, {}},
        {S::Trimmer, [](B* b) -> Node* { return b->trimmer; }, [](B* b) -> Node* { return b->trimmerPanel; }, {}},
        {S::BrushToHead, [](B* b) -> Node* { return b->shampooDropBrush; }, nullptr, {664, 413}},
        {S::Bottle, [](B* b) -> Node* { return b->shampooBottleInHand; }, [](B* b) -> Node* { return b->shampooBottle; },
         {}},
        {S::Brushing, [](B* b) -> Node* { return b->brush; }, nullptr, {376.8f, 674.3f}},
        {S::Pipe, [](B* b) -> Node* { return b->showerPipe; }, nullptr, kPipePlace},
        {S::Shower, [](B* b) -> Node* { return b->showerPipe; }, nullptr, kPipePlace},
        {S::Towel, [](B* b) -> Node* { return b->towel; }, [](B* b) -> Node* { return b->towelPanel; }, {}},
        {S::Soap, [](B* b) -> Node* { return b->soap; }, nullptr, {669, 411}},
        {S::Rinse, [](B* b) -> Node* { return b->showerPipe; }, nullptr, kPipePlace},
        {S::Dryer, [](B* b) -> Node* { return b->dryer; }, [](B* b) -> Node* { return b->dryerPanel; }, {}},
    };
    return all;
}

// Shower and rinse share one id because both use the pipe. The id is read from the screen at the
// moment of the call.
int bathLoopId(const bath_view* b, BathStep step) {
    switch (step) {
        case BathStep::Comb: return b->combSoundId;
        case BathStep::Trimmer: return b->trimmerSoundId;
        case BathStep::Brushing: return b->brushSoundId;
        case BathStep::Shower:
        case BathStep::Rinse: return b->showerSoundId;
        case BathStep::Towel: return b->towelSoundId;
        case BathStep::Soap: return b->soapSoundId;
        case BathStep::Dryer: return b->dryerSoundId;
        default: return 0;
    }
}

// The checks run in playing order and the first unfinished step wins, so their order matters. With
// combTrimmerFlag at 3 the comb counts as done, since 3 is at least 2, but 3 is not 4, so the
// answer is Trimmer. Next is never returned.
BathStep currentBathStep(const bath_view* b) {
    using S = BathStep;
    // The closed value 50 is larger than every real step value, so a bare comparison would take a
    // closed step for a started one.
    auto started = [](int flag, int atLeast) { return flag != 50 && flag >= atLeast; };
    if (b->toysFlag != 4) return S::Toys;
    if (!started(b->combTrimmerFlag, 2)) return S::Comb;
    if (b->combTrimmerFlag != 4) return S::Trimmer;
    if (!started(b->shampooFlag, 2)) return S::BrushToHead;
    if (!started(b->shampooFlag, 4)) return S::Bottle;
    if (b->shampooFlag != 6) return S::Brushing;
    if (!started(b->pipeFlag, 2)) return S::Pipe;
    // The pipe is in place but the shower has not opened yet: that gap is the puzzle.
    if (b->showerFlag == 50) return S::Puzzle;
    if (b->showerFlag != 3) return S::Shower;
    // Comparing with the final value needs no special case for 50 or for the towel's starting 0,
    // as neither equals 2.
    if (b->towelFlag != 2) return S::Towel;
    if (!started(b->soapFlag, 2)) return S::Soap;
    if (b->soapFlag != 4) return S::Rinse;
    if (b->dryerFlag != 2) return S::Dryer;
    return S::Clothes;
}

// The values are listed one by one because oddness alone would mislead: showerFlag 3 means the
// shower is finished, and pipeFlag 3 belongs to the puzzle.
bool anyBathToolInHand(const bath_view* b) {
    return b->toysFlag == 1 || b->combTrimmerFlag == 1 || b->combTrimmerFlag == 3 || b->shampooFlag == 1 ||
           b->shampooFlag == 3 || b->shampooFlag == 5 || b->pipeFlag == 1 || b->showerFlag == 1 ||
           b->towelFlag == 1 || b->soapFlag == 1 || b->soapFlag == 3 || b->dryerFlag == 1;
}
