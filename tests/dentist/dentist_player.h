// The automated dentist player: plays the running dentist screen to its end the way a child
// would, with touches at the live places of tools and targets (node to window through the
// screen layer, so the banner squeeze is honoured) and the virtual clock advanced frame by
// frame. It waits on the screen's own step, sub-state, lock and idle tools, never on fixed
// sleeps, and works each target with counted moves until the target says it is done.
#pragma once

#include "activities/dentist/Dentist_dorvel.h"
#include "engine/geometry.h"
#include "tests/support/activity_fixture.h"

#include <functional>
#include <string>
#include <vector>

namespace engine {
class Node;
}

struct DentistPlayOptions {
    // Lets go of every tool once halfway through its work, and of the tweezers once while
    // they carry a bit, then takes it up again.
    bool letGoHalfway = false;
    // Taps Next at the end and waits for the between-activities screen.
    bool tapNext = true;
};

// What one tool took: its counted moves (all targets) and the bar just before its jump to 100.
struct DentistToolResult {
    std::string tool;
    int moves = 0;
    float barBeforeJump = -1;
};

// What a whole walk did: whether it reached the between-activities screen, and every tool's count.
struct DentistPlay {
    bool finished = false;
    float layerScaleY = 0;  // the dentist layer's vertical scale once it runs (below 1: the banner squeeze)
    std::vector<DentistToolResult> tools;
    const DentistToolResult* tool(const std::string& name) const;
};

class DentistPlayer {
public:
    explicit DentistPlayer(ActivityTest& game, DentistPlayOptions options = {}) : game_(game), options_(options) {}

    // The whole treatment from wherever the running dentist stands; false (with a gtest
    // failure naming what it waited for) when it could not finish.
    bool playToTheEnd();
    // Plays the stage the treatment waits on now (one tool, or one half of a rinse pass) to its
    // end, whatever was done of it before.
    bool playStage();

    // From the running activity list: up one row, the tap on activity 5, the wait for the dentist.
    bool tapDentistIcon();
    // The steps of the walk, in order of play; each starts by waiting for its tool.
    bool tapPuppy();
    bool playTweezers();
    bool playFreshener();
    bool playTongueCleaner();
    bool playDrill();
    bool playRinsePipe();
    bool playRinseSucker();
    bool playScaler();
    bool playToothbrush();
    bool playPipe();
    bool playSucker();
    bool playHammer();
    bool playNewTeeth();
    bool playRoller();
    bool tapNextButton();

    const std::vector<DentistToolResult>& results() const { return results_; }

    Dentist_dorvel* screen() const { return game_.screen<Dentist_dorvel>(); }
    // Ready for a pick: the step (or sub-state) waits, the lock is off and the node stands still.
    bool waitForPick(const std::function<bool()>& waiting, const engine::Node* node, const std::string& what);

private:
    struct Target {
        engine::Node* node;
        engine::Vec2 offset;
        std::function<bool()> done;
    };
    // Picks a tool with a touch at `pickAt`, works every target in turn and lifts the finger.
    bool useTool(const std::string& name, const std::function<bool()>& waiting, const engine::Node* pickNode,
                 const std::function<engine::Vec2()>& pickAt, const std::function<bool()>& held,
                 const std::vector<Target>& targets, int letGoAfter);
    void expectCarousel(int arrival);

    ActivityTest& game_;
    DentistPlayOptions options_;
    std::vector<DentistToolResult> results_;
};

// Plays the dentist on `game`: when the activity list runs, it brings activity 5's row into view
// and taps its icon; then, once the dentist runs (waiting through a between-activities screen
// that leads to it), the whole treatment and Next, and returns once the between-activities
// screen for activity 6 runs. Failures are reported through `game`'s test.
DentistPlay playDentist(ActivityTest& game, DentistPlayOptions options = {});
