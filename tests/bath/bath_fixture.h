// The bath under test, played the way a child plays it: touches at the live places of tools and
// targets in window coordinates, and waits on the screen's own flags, lock and idle tools.
#pragma once

#include "activities/bath/bath_view.h"
#include "activities/bath/bath_view_cloth.h"
#include "app/GameGlobals.h"
#include "engine/audio.h"
#include "engine/layer.h"
#include "tests/support/engine_fixture.h"

#include <functional>
#include <string>
#include <vector>

class BathTest : public EngineTest {
public:
    enum class Step { Toys, Comb, Trimmer, BrushToHead, Bottle, Brushing, Pipe, Puzzle, Shower, Towel, Soap, Rinse,
                      Dryer, Clothes, Next };

    // One tool of the chain: which flag value lets it be picked and which means it is in hand,
    // where the finger picks it up, and where the finger works so that its moves count.
    struct Tool {
        std::string name;
        Step step;
        int& (*flag)(bath_view*);
        int pickValue;
        int holdValue;
        engine::Node* (*pickNode)(bath_view*);
        engine::Vec2 (*pickAt)(const BathTest&);
        engine::Vec2 (*workAt)(const BathTest&);
    };
    // Toy 1, comb, trimmer, shampoo brush, bottle, brushing (bubble 1), pipe, shower (bubble 1),
    // towel, soap, rinse, dryer.
    static const std::vector<Tool>& tools();
    static const Tool& tool(Step step);

    bath_view* bath() const { return screen<bath_view>(); }
    bath_view_cloth* cloth() const { return screen<bath_view_cloth>(); }
    // The running screen layer as the given class, null when it is another.
    template <class Screen>
    Screen* screen() const {
        return scene() ? dynamic_cast<Screen*>(screenLayer()) : nullptr;
    }
    engine::Layer* screenLayer() const;
    // Window points of live nodes.
    static engine::Vec2 centreOf(const engine::Node* node);
    static engine::Vec2 anchorOf(const engine::Node* node);
    // A point given in the screen layer's own space, as it lies on the window.
    engine::Vec2 onWindow(engine::Vec2 layerPoint) const;
    // Where the finger goes so that a hit box held at `offset` from it covers `target`'s centre.
    engine::Vec2 fingerFor(const engine::Node* target, engine::Vec2 offset) const;

protected:
    void SetUp() override;
    void TearDown() override;

    bath_view* openBath(int puppy = 1);
    std::string screenName() const;

    // Steps frame by frame until ready() holds; false (and a failure naming `what`) after the limit.
    bool waitFor(const std::function<bool()>& ready, const std::string& what, double maxSeconds = 15);
    static bool idle(const engine::Node* node) { return node->getNumberOfRunningActions() == 0; }
    // Ready for a pick: the lock is off and the tool has arrived.
    bool waitForPick(const std::function<bool()>& flagReady, const engine::Node* tool, const std::string& what);

    void down(engine::Vec2 p, int id = 0) { touchDown(p.x, p.y, id); }
    void move(engine::Vec2 p, int id = 0) { touchMove(p.x, p.y, id); }
    void up(engine::Vec2 p, int id = 0) { touchUp(p.x, p.y, id); }
    // Moves alternating one unit either side of p until done() holds; the number of moves made,
    // or -1 when done() never held within maxMoves.
    int rubUntil(engine::Vec2 p, const std::function<bool()>& done, int maxMoves = 2000, int id = 0);
    void rubTimes(engine::Vec2 p, int moves, int id = 0);

    bool waitForTool(const Tool& t);
    void pick(const Tool& t);
    // Picks the tool, works until the step ends and lifts the finger: the moves it took, -1 when
    // the step did not end.
    int playTool(const Tool& t);

    // The steps of the whole walk, each from waiting for its tool to lifting the finger; those
    // with counted moves return how many it took (-1 when the step did not end).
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
    void tapNext();

    // Plays the steps from `from` up to, not including, `to` (the puzzle comes before the shower).
    void playSteps(Step from, Step to);
    void playUpTo(Step step) { playSteps(Step::Toys, step); }

    // How many times `file` was started by the audio engine since the last clear.
    static int plays(const std::string& file);
    static int praiseVoices();
    static int noVoices();
};
