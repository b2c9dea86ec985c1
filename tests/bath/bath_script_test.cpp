// The runner's bath script, played here from launch on the virtual clock against the Java
// stand-ins with the runner's default answers (a 96 px banner on a 1080 x 1920 frame): its
// gestures as the runner makes them, its nodes found as the runner finds them.
#include "engine/random.h"
#include "engine/sprite.h"
#include "engine/storage.h"
#include "runner/script.h"
#include "runner/touch_path.h"
#include "tests/startup/startup_fixture.h"

#include <algorithm>

using namespace engine;

namespace {

class BathScriptTest : public StartupTest {
protected:
    // The frontmost node showing the picture, visible with all its ancestors, none of them at
    // zero scale, its centre moved by the offset inside the window; null when there is none.
    Node* nodeShowing(const std::string& picture, Vec2 offset) const {
        auto order = nodesInDrawOrder(scene());
        std::reverse(order.begin(), order.end());
        for (Node* n : order) {
            auto* sprite = dynamic_cast<Sprite*>(n);
            if (!sprite || sprite->getPictureName() != picture) continue;
            bool shown = true;
            for (const Node* p = n; p; p = p->getParent())
                if (!p->isVisible() || p->getScaleX() == 0 || p->getScaleY() == 0) shown = false;
            const Vec2 c = centre(n) + offset;
            if (shown && c.x >= 0 && c.x <= 768 && c.y >= 0 && c.y <= 1024) return n;
        }
        return nullptr;
    }
    static Vec2 centre(const Node* n) {
        const Size& s = n->getContentSize();
        return n->convertToWorldSpace({s.width / 2, s.height / 2});
    }

    // Queues each event at its frame, stepping the frames in between; the last one is
    // delivered by the next frame that runs, as the runner does.
    void perform(const std::vector<runner::TouchEvent>& events) {
        int at = 0;
        for (const runner::TouchEvent& e : events) {
            play(e.frame - at);
            at = e.frame;
            switch (e.phase) {
                case runner::TouchPhase::Began: view()->touchBegan(e.id, e.point); break;
                case runner::TouchPhase::Moved: view()->touchMoved(e.id, e.point); break;
                case runner::TouchPhase::Ended: view()->touchEnded(e.id, e.point); break;
                case runner::TouchPhase::Cancelled: view()->touchCancelled(e.id, e.point); break;
            }
        }
    }

    // Plays one command; false (with the failure) when the runner would stop on it.
    bool run(const runner::Command& c) {
        using K = runner::CommandKind;
        switch (c.kind) {
            case K::Wait: play(c.frames); return true;
            case K::TapNode:
            case K::DownNode:
            case K::DragNode: {
                Node* n = nodeShowing(c.name, c.offset);
                if (!n) {
                    ADD_FAILURE() << "line " << c.line << ": no node shows " << c.name << " (" << screenName() << ")";
                    return false;
                }
                const Vec2 p = centre(n) + c.offset;
                if (c.kind == K::TapNode) perform(runner::tapPath(p));
                if (c.kind == K::DownNode) perform({{0, runner::TouchPhase::Began, c.id, p}});
                if (c.kind == K::DragNode) perform(runner::dragPath(p, c.to, c.count, c.spanFrames));
                return true;
            }
            case K::Random: Random::script(c.lo, c.hi, c.values); return true;
            case K::ExpectScreen:
                if (screenName() == c.name) return true;
                ADD_FAILURE() << "line " << c.line << ": screen " << screenName() << ", expected " << c.name;
                return false;
            case K::ExpectSetting: {
                const int stored = UserDefault::getInstance()->getIntegerForKey(c.name.c_str());
                if (stored == c.expected.number) return true;
                ADD_FAILURE() << "line " << c.line << ": " << c.name << " is " << stored;
                return false;
            }
            case K::Shot:
            case K::Dump: return true;
            default: perform(runner::touchPath(c)); return true;
        }
    }
};

}  // namespace

TEST_F(BathScriptTest, TheBathScriptPlaysFromLaunchToTheNextActivity) {
    const runner::Script script = runner::loadScript(PUPPY_SOURCE_DIR "/runner/scripts/bath.txt");
    ASSERT_FALSE(script.error) << script.error->describe();
    launch();
    std::vector<std::string> screens;
    for (const runner::Command& c : script.commands) {
        if (!run(c)) break;
        if (c.kind == runner::CommandKind::ExpectScreen) screens.push_back(c.name);
    }
    EXPECT_EQ(screens, (std::vector<std::string>{"Main_Screen", "CharacterSelection_Screen", "LevelScreenScroll",
                                                 "bath_view", "bath_view_cloth", "loading_screen_complete"}));
    EXPECT_EQ(LEVELNO, 2);
}
