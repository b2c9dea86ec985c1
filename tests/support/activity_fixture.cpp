#include "tests/support/activity_fixture.h"

#include "app/GameGlobals.h"
#include "engine/audio.h"
#include "services/Velmora.h"
#include "shell/ActivitySwitch.h"
#include "tests/support/java_half.h"

using namespace engine;

void ActivityTest::SetUp() {
    EngineTest::SetUp();
    resetGameGlobals();
    resetActivityFactoriesForTests();
}

void ActivityTest::TearDown() {
    resetActivityFactoriesForTests();
    EngineTest::TearDown();
}

Layer* ActivityTest::screenLayer() const { return screenLayerOf(scene()); }

std::string ActivityTest::screenName() const {
    Layer* layer = scene() ? screenLayer() : nullptr;
    return layer ? layer->typeName() : "";
}

Vec2 ActivityTest::centreOf(const Node* node) {
    const Size& s = node->getContentSize();
    return node->convertToWorldSpace({s.width / 2, s.height / 2});
}

Vec2 ActivityTest::onWindow(Vec2 layerPoint) const { return screenLayer()->convertToWorldSpace(layerPoint); }

bool ActivityTest::waitFor(const std::function<bool()>& ready, const std::string& what, double maxSeconds) {
    const int limit = static_cast<int>(maxSeconds * 60);
    for (int frame = 0; frame < limit; ++frame) {
        if (ready()) return true;
        step();
    }
    if (ready()) return true;
    ADD_FAILURE() << "waited " << maxSeconds << " s for " << what;
    return false;
}

void ActivityTest::squeezeBanner(const std::string& pixels) {
    ASSERT_TRUE(testsupport::JavaHalf::start());
    testsupport::JavaHalf::reset();
    testsupport::JavaHalf::setText(VelmoraBridgeClass, "setBannerHeight", pixels);
    Device_Resosultion_Height = 1920;
}

int ActivityTest::plays(const std::string& file) {
    int n = 0;
    for (const AudioCall& c : AudioLog::entries())
        if (c.player == AudioPlayer::Engine && c.operation == "play" && c.file == file) ++n;
    return n;
}
