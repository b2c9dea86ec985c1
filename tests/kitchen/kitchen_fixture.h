// The kitchen under test, played the way a child plays it: touches at the live places of
// items and targets on the window, and waits on the screen's own state, lock and idle items.
#pragma once

#include "activities/kitchen/Eating_View.h"
#include "app/GameGlobals.h"
#include "engine/layer.h"
#include "tests/support/engine_fixture.h"

#include <functional>
#include <string>
#include <vector>

class KitchenTest : public EngineTest {
public:
    Eating_View* kitchen() const;
    std::string screenName() const;
    // Window points of live nodes, and a point of the kitchen layer as it lies on the window.
    static engine::Vec2 centreOf(const engine::Node* node);
    engine::Vec2 onWindow(engine::Vec2 layerPoint) const;

    // Steps frame by frame until ready() holds; false (and a failure naming `what`) after the limit.
    bool waitFor(const std::function<bool()>& ready, const std::string& what, double maxSeconds = 15);
    // Ready for a pick in `state`: the lock is off and the item no longer moves.
    bool waitForPick(int state, const engine::Node* item, const std::string& what);

    void down(engine::Vec2 p, int id = 0) { touchDown(p.x, p.y, id); }
    void move(engine::Vec2 p, int id = 0) { touchMove(p.x, p.y, id); }
    void up(engine::Vec2 p, int id = 0) { touchUp(p.x, p.y, id); }
    void tapAt(engine::Vec2 p) { tap(p.x, p.y); }
    using EngineTest::advance;
    using EngineTest::step;

    // The dishes a child plays, each from waiting for the asked button to the dish's end
    // (cookies and pastries: the plate's departure). False when a wait or a step failed.
    bool tapAskedDish();
    bool playPlatePieces(bool pastries);

    // The next draws over 1..6 (the dish draw) answer these in turn.
    static void scriptDraws(const std::vector<int>& dishes);
    // Builds the kitchen with the first dish scripted, taps its button once it is asked and
    // waits until its first pick can be made (lock off); false when that never came.
    bool startDish(int dish, int puppy = 1);
    // Every node of the six dishes' tables.
    static std::vector<engine::Node*> dishNodes(const Eating_View* k);

    // How many times the audio engine was asked to play `file` since the last clear.
    static int plays(const std::string& file);

protected:
    void SetUp() override;
    void TearDown() override;

    Eating_View* openKitchen(int puppy = 1);
};
