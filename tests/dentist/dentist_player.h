// The automated dentist player: plays the running dentist screen to its end the way a child
// would, with touches at the live places of tools and targets (node to window through the
// screen layer, so the banner squeeze is honoured) and the virtual clock advanced frame by
// frame. It waits on the screen's own step, sub-state, lock and idle tools, never on fixed
// sleeps, and works each target with counted moves until the target says it is done.
#pragma once

#include "activities/dentist/Dentist_dorvel.h"
#include "engine/geometry.h"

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

class DentistPlayer {
public:
    explicit DentistPlayer(DentistPlayOptions options = {}) : options_(options) {}

    // The whole treatment from wherever the running dentist stands; false (with a gtest
    // failure naming what it waited for) when it could not finish.
    bool playToTheEnd();

    // The steps of the walk, in order of play; each starts by waiting for its tool.
    bool tapPuppy();
    bool playTweezers();
    bool playFreshener();
    bool playTongueCleaner();
    bool playDrill();
    bool playRinsePass();
    bool playScaler();
    bool playToothbrush();
    bool playPipeAndSucker();
    bool playHammer();
    bool playNewTeeth();
    bool playRoller();
    bool tapNextButton();

    const std::vector<DentistToolResult>& results() const { return results_; }
    const DentistToolResult* result(const std::string& tool) const;

    // The driver itself, for tests that play part of the walk by hand.
    Dentist_dorvel* screen() const;
    static void frame(int frames = 1);
    bool waitFor(const std::function<bool()>& ready, const std::string& what, double maxSeconds = 15);
    void down(engine::Vec2 window, int id = 0);
    void move(engine::Vec2 window, int id = 0);
    void up(engine::Vec2 window, int id = 0);
    void cancel(engine::Vec2 window, int id = 0);
    // Moves alternating one unit either side of the point until done() holds: the moves made,
    // -1 when done() never held within maxMoves.
    int rubUntil(engine::Vec2 window, const std::function<bool()>& done, int maxMoves = 1000, int id = 0);
    // The window point of a node's centre, and of a point of the screen layer.
    static engine::Vec2 centreOf(const engine::Node* node);
    engine::Vec2 onWindow(engine::Vec2 layerPoint) const;
    // Where the finger goes so that a hit point held at `offset` from it lies on target's centre.
    engine::Vec2 fingerFor(const engine::Node* target, engine::Vec2 offset) const;
    static bool idle(const engine::Node* node);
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

    DentistPlayOptions options_;
    std::vector<DentistToolResult> results_;
};

// The ten-activity cycle's entry: plays the running dentist to its end and through Next.
bool playDentist(DentistPlayOptions options = {});
