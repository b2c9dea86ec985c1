// A child's hand on the virtual clock, for automated players that any test can call: touches
// at window points, frames one by one, waits by predicate, and the live places of nodes.
#pragma once

#include "engine/director.h"
#include "engine/geometry.h"
#include "engine/layer.h"
#include "engine/node.h"

#include <functional>
#include <string>

namespace testsupport {

class ActivityDrive {
public:
    // Starts the Java half answering that banner height on a 1920-pixel-high device, so the
    // activities that take the banner squeeze shrink their layer: window and layer differ.
    static bool squeezeBanner(const std::string& pixels);

    static engine::Director* director() { return engine::Director::getInstance(); }
    static void step(int frames = 1);

    // Each queues one touch and runs the frame that delivers it.
    static void down(engine::Vec2 p, int id = 0);
    static void move(engine::Vec2 p, int id = 0);
    static void up(engine::Vec2 p, int id = 0);
    static void cancel(engine::Vec2 p, int id = 0);
    static void tap(engine::Vec2 p, int id = 0);
    // Down at `from`, `moves` moves along the line, up at `to`.
    static void drag(engine::Vec2 from, engine::Vec2 to, int moves, int id = 0);

    // Steps frame by frame until ready() holds; false (and a failure naming `what`) after the limit.
    static bool waitFor(const std::function<bool()>& ready, const std::string& what, double maxSeconds = 15);
    static bool idle(const engine::Node* node) { return node->getNumberOfRunningActions() == 0; }

    // The window point of a node's centre, through every ancestor (the banner squeeze included).
    static engine::Vec2 centreOf(const engine::Node* node);
    // A point of the running screen layer's own space, as it lies on the window.
    static engine::Vec2 onWindow(engine::Vec2 layerPoint);

    static engine::Layer* screenLayer();
    static std::string screenName();
    template <class Screen>
    static Screen* screen() {
        return dynamic_cast<Screen*>(screenLayer());
    }
};

}  // namespace testsupport
