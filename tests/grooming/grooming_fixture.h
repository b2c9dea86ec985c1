// The grooming under test: opened directly for a puppy, driven by touches at the live places of
// its tools and targets on the window, with waits on the screen's own fields.
#pragma once

#include "activities/grooming/Puppy_care_view.h"
#include "app/GameGlobals.h"
#include "engine/audio.h"
#include "tests/grooming/grooming_player.h"
#include "tests/support/engine_fixture.h"

#include <functional>
#include <string>

class GroomingTest : public EngineTest {
public:
    void SetUp() override;
    void TearDown() override;

    Puppy_care_view* openGrooming(int puppy = 1);
    Puppy_care_view* g() const { return runningGrooming(); }
    std::string screenName() const;

    // Window points of live nodes, and of points in the screen layer's own space.
    static engine::Vec2 centreOf(const engine::Node* node);
    engine::Vec2 onWindow(engine::Vec2 layerPoint) const;
    // Where the finger goes so that a tip held at `tipOffset` from it covers the target's centre.
    engine::Vec2 fingerFor(const engine::Node* target, engine::Vec2 tipOffset) const;

    // Steps frame by frame until ready() holds; false (and a failure naming `what`) after the limit.
    bool waitFor(const std::function<bool()>& ready, const std::string& what, double maxSeconds = 15);
    static bool idle(const engine::Node* node) { return node->getNumberOfRunningActions() == 0; }

    void down(engine::Vec2 p, int id = 0) { touchDown(p.x, p.y, id); }
    void move(engine::Vec2 p, int id = 0) { touchMove(p.x, p.y, id); }
    void up(engine::Vec2 p, int id = 0) { touchUp(p.x, p.y, id); }
    void cancel(engine::Vec2 p, int id = 0) { touchCancel(p.x, p.y, id); }
    void tapAt(engine::Vec2 p, int id = 0) { tap(p.x, p.y, id); }
    using EngineTest::advance;
    using EngineTest::step;
    // Moves alternating one unit either side of p until done() holds: the number of moves made,
    // or -1 when done() never held within maxMoves.
    int rubUntil(engine::Vec2 p, const std::function<bool()>& done, int maxMoves = 2000, int id = 0);

    // Plays tasks 1 .. stopBefore - 1 with the automated player.
    void playUpTo(int stopBefore) { ASSERT_TRUE(playGroomingUpTo(stopBefore)); }

    // How many times `file` was started by the audio engine since the log was cleared.
    static int plays(const std::string& file);
};
