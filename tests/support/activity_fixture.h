// The activity fixture: the running game driven as a child drives it, with touches at the live
// places of nodes in window coordinates (the banner squeeze included), a virtual clock stepped
// frame by frame, and waits on the screens' own flags, locks and idle nodes. Players and steps
// files take it by reference, so a player written for one activity's tests plays it in any.
#pragma once

#include "engine/layer.h"
#include "engine/node.h"
#include "tests/support/engine_fixture.h"

#include <functional>
#include <string>
#include <vector>

class ActivityTest : public EngineTest {
public:
    // The engine fixture's clock and touches, open to players and monkeys.
    using EngineTest::advance;
    using EngineTest::director;
    using EngineTest::runScene;
    using EngineTest::scene;
    using EngineTest::step;
    using EngineTest::tap;
    using EngineTest::touchCancel;
    using EngineTest::touchDown;
    using EngineTest::touchMove;
    using EngineTest::touchUp;
    using EngineTest::view;

    // The running scene's screen layer (screenLayerOf), null when none; as a class, null when
    // another runs.
    engine::Layer* screenLayer() const;
    template <class Screen>
    Screen* screen() const {
        return dynamic_cast<Screen*>(screenLayer());
    }
    // The class the running screen names (as `expect screen` reads it), "" when none.
    std::string screenName() const;
    // True while a screen (the exit pop-up, the activity picker) is pushed over another.
    bool pushedOver() const;
    // True while any finger is down on the engine.
    bool touching() const;

    // Window points of live nodes: the centre of the node's own box, its anchor point.
    static engine::Vec2 centreOf(const engine::Node* node);
    static engine::Vec2 anchorOf(const engine::Node* node);
    // A point given in the screen layer's own space, as it lies on the window.
    engine::Vec2 onWindow(engine::Vec2 layerPoint) const;
    // Where the finger goes so that a hit box held at `offset` (layer units) from it covers
    // `target`'s centre.
    engine::Vec2 fingerFor(const engine::Node* target, engine::Vec2 offset) const;
    static bool idle(const engine::Node* node) { return node->getNumberOfRunningActions() == 0; }

    // Steps frame by frame until ready() holds; false, and a failure naming `what`, after
    // maxSeconds of game time.
    bool waitFor(const std::function<bool()>& ready, const std::string& what, double maxSeconds = 15);

    void down(engine::Vec2 p, int id = 0) { touchDown(p.x, p.y, id); }
    void move(engine::Vec2 p, int id = 0) { touchMove(p.x, p.y, id); }
    void up(engine::Vec2 p, int id = 0) { touchUp(p.x, p.y, id); }
    void tapAt(engine::Vec2 p) { tap(p.x, p.y); }
    // Moves alternating one unit either side of p, one a frame, until done() holds: the moves
    // made, or -1 when done() still fails after maxMoves.
    int rubUntil(engine::Vec2 p, const std::function<bool()>& done, int maxMoves = 2000, int id = 0);
    void rubTimes(engine::Vec2 p, int moves, int id = 0);

    // The ad SDK (the Java half) answers `pixels` for the banner height on a 1920-pixel device,
    // so an activity's banner squeeze shrinks its layer and window and layer differ.
    static void squeezeBanner(const std::string& pixels);

    // What the audio engine was asked to play since the log was last cleared: every file in
    // order, the plays of one file, of the ten praise voices, of the three "no" voices.
    static std::vector<std::string> played();
    static int plays(const std::string& file);
    static int praiseVoices();
    static int noVoices();

protected:
    void SetUp() override;
    void TearDown() override;
};
