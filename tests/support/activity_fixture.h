// The driver every activity's tests share: a fresh game state per test, the running screen
// layer, window points of live nodes, waits on predicates, and the audio log read as plays.
#pragma once

#include "engine/layer.h"
#include "tests/support/engine_fixture.h"

#include <functional>
#include <string>

class ActivityTest : public EngineTest {
public:
    // The running scene's screen layer, null without one.
    engine::Layer* screenLayer() const;
    // The running screen's class name as it reports it to the runner, "" without one.
    std::string screenName() const;
    // The running screen layer as the given class, null when it is another.
    template <class Screen>
    Screen* screen() const {
        return scene() ? dynamic_cast<Screen*>(screenLayer()) : nullptr;
    }
    // Window points of live nodes.
    static engine::Vec2 centreOf(const engine::Node* node);
    // A point of the screen layer's own space as it lies on the window.
    engine::Vec2 onWindow(engine::Vec2 layerPoint) const;

protected:
    void SetUp() override;
    void TearDown() override;

    // Steps frame by frame until ready() holds; false (and a failure naming `what`) after the limit.
    bool waitFor(const std::function<bool()>& ready, const std::string& what, double maxSeconds = 15);
    static bool idle(const engine::Node* node) { return node->getNumberOfRunningActions() == 0; }

    // The ad SDK (the Java half) answers `pixels` for the banner height on a 1920-pixel device,
    // so the activities' banner squeeze shrinks their layer and window and layer differ.
    static void squeezeBanner(const std::string& pixels);

    // Engine plays of `file` since the audio log was last cleared.
    static int plays(const std::string& file);
};
