// The bath's automated player: the whole bath as a child plays it, over the running game, from
// the activity list's tap (or from the moment the bath runs) to the between-activities screen.
// The ten-activity cycle calls playBath; the bath's own tests play parts of it.
#pragma once

#include "activities/bath/bath_view.h"
#include "activities/bath/bath_view_cloth.h"
#include "tests/bath/bath_steps.h"
#include "tests/support/activity_fixture.h"

// The counted moves the steps with a fixed amount of work took (-1: the step did not end).
struct BathPlay {
    int comb = -1, trimmer = -1, brushing = -1, shower = -1, towel = -1, soap = -1, rinse = -1, dryer = -1;
};

// Plays the bath on `game`: when the activity list runs, it waits for the list to settle and
// taps the bath's icon; then, once the bath runs (waiting through a between-activities screen
// that leads to it), every step, the clothes step and Next, and returns once the
// between-activities screen for activity 2 runs. Failures are reported through `game`'s test.
BathPlay playBath(ActivityTest& game);

// The player's steps one by one, for tests that play up to a step and look.
class BathPlayer {
public:
    using Step = BathStep;
    using Tool = BathTool;

    explicit BathPlayer(ActivityTest& game) : game_(game) {}

    bath_view* bath() const { return game_.screen<bath_view>(); }
    bath_view_cloth* cloth() const { return game_.screen<bath_view_cloth>(); }
    static const std::vector<Tool>& tools() { return bathTools(); }
    static const Tool& tool(Step step) { return bathTool(step); }

    // From the running activity list: the tap on the bath's icon, then the wait for the bath.
    void tapBathIcon();

    bool waitForTool(const Tool& t) { return ::waitForTool(game_, t); }
    void pick(const Tool& t) { pickTool(game_, t); }
    // Picks the tool, works until the step ends and lifts the finger: the counted moves, -1
    // when the step did not end.
    int playTool(const Tool& t) { return ::playTool(game_, t); }

    // The toys still on the panel, one by one, then the wait for the panel to leave.
    void playToys();
    int playComb() { return playTool(tool(Step::Comb)); }
    int playTrimmer() { return playTool(tool(Step::Trimmer)); }
    void playBrushToHead();
    void playBottle();
    int playBrushing();
    void playPipeFirstUse();
    void playPuzzle();
    int playShower();
    int playTowel() { return playTool(tool(Step::Towel)); }
    int playSoap() { return playTool(tool(Step::Soap)); }
    int playRinse() { return playTool(tool(Step::Rinse)); }
    int playDryer() { return playTool(tool(Step::Dryer)); }
    void waitForClothes();
    void playClothes();
    // Taps Next once it stands in its place, again if a tap found it busy.
    void tapNext();

    // Plays the steps from `from` up to, not including, `to` (the puzzle comes before the
    // shower); the counted moves go into `record` when given.
    void playSteps(Step from, Step to, BathPlay* record = nullptr);
    void playUpTo(Step step) { playSteps(Step::Toys, step); }

private:
    ActivityTest& game_;
};
