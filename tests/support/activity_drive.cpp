/*
 * Drives the running game through the director singleton, so callers need no fixture object. Each
 * touch goes to the GL view under a finger id and is followed by one main-loop frame; tap and drag
 * are chains of those touches, so their frames add up. The points are window points, which
 * centreOf and onWindow work out from live nodes and layer points.
 */
#include "tests/support/activity_drive.h"

#include "app/GameGlobals.h"
#include "engine/scene.h"
#include "engine/view.h"
#include "services/Velmora.h"
#include "shell/ActivitySwitch.h"
#include "tests/support/java_half.h"

#include <gtest/gtest.h>

using namespace engine;

namespace testsupport {

bool ActivityDrive::squeezeBanner(const std::string& pixels) {
    if (!JavaHalf::start()) return false;
    JavaHalf::reset();
    JavaHalf::setText(VelmoraBridgeClass, "setBannerHeight", pixels);
    Device_Resosultion_Height = 1920;
    return true;
}

void ActivityDrive::step(int frames) {
    for (int i = 0; i < frames; ++i) director()->mainLoop();
}

void ActivityDrive::down(Vec2 p, int id) {
    director()->getOpenGLView()->touchBegan(id, p);
    step();
}

void ActivityDrive::move(Vec2 p, int id) {
    director()->getOpenGLView()->touchMoved(id, p);
    step();
}

void ActivityDrive::up(Vec2 p, int id) {
    director()->getOpenGLView()->touchEnded(id, p);
    step();
}

void ActivityDrive::cancel(Vec2 p, int id) {
    director()->getOpenGLView()->touchCancelled(id, p);
    step();
}

void ActivityDrive::tap(Vec2 p, int id) {
    down(p, id);
    up(p, id);
}

// Takes moves + 2 frames. Counting from 1 puts the last move exactly on `to`: four moves land at
// 1/4, 2/4, 3/4 and 4/4 of the line. With zero moves only the down and the up happen.
void ActivityDrive::drag(Vec2 from, Vec2 to, int moves, int id) {
    down(from, id);
    for (int i = 1; i <= moves; ++i) move(from + (to - from) * (static_cast<float>(i) / static_cast<float>(moves)), id);
    up(to, id);
}

bool ActivityDrive::waitFor(const std::function<bool()>& ready, const std::string& what, double maxSeconds) {
    // A second counts as 60 frames, so the default 15 allows 900 steps.
    const int limit = static_cast<int>(maxSeconds * 60);
    for (int frame = 0; frame < limit; ++frame) {
        if (ready()) return true;
        step();
    }
    // The last step may have fulfilled the wait, so it is tested once more before failing.
    if (ready()) return true;
    ADD_FAILURE() << "waited " << maxSeconds << " s for " << what;
    return false;
}

Vec2 ActivityDrive::centreOf(const Node* node) {
    const Size& s = node->getContentSize();
    return node->convertToWorldSpace({s.width / 2, s.height / 2});
}

Vec2 ActivityDrive::onWindow(Vec2 layerPoint) { return screenLayer()->convertToWorldSpace(layerPoint); }

Layer* ActivityDrive::screenLayer() { return screenLayerOf(director()->getRunningScene()); }

std::string ActivityDrive::screenName() {
    Layer* layer = screenLayer();
    return layer ? layer->typeName() : "";
}

}  // namespace testsupport
