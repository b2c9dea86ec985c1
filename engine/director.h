// The director: the scene stack, the fade transition, the frame loop and the stores it owns.
#pragma once

#include "engine/geometry.h"
#include "engine/ref.h"
#include "engine/scene.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace engine {

class ActionManager;
class EventDispatcher;
class GLView;
class Scheduler;

// Handed to replaceScene: the incoming scene starts at once, the outgoing one freezes
// and fades out over the given time, and no touch is delivered until the fade is over.
class TransitionFade : public Scene {
public:
    static TransitionFade* create(float seconds, Scene* incoming);
    static TransitionFade* create(float seconds, Scene* incoming, const Color3B& color);
    using Scene::init;
    bool init(float seconds, Scene* incoming, const Color3B& color);

    float getDuration() const { return seconds_; }
    Scene* getInScene() const { return incoming_.get(); }
    const Color3B& getFadeColor() const { return color_; }
    const char* typeName() const override { return "TransitionFade"; }

private:
    float seconds_ = 0.f;
    RefPtr<Scene> incoming_;
    Color3B color_ = Color3B::black();
};

class Director {
public:
    static constexpr double kFrameSeconds = 1.0 / 60.0;

    static Director* getInstance();

    // Ends every scene and empties every store the engine keeps, as if the process were new.
    void resetForTests();

    // The first scene starts at once; later changes wait for the end of the frame, and when
    // several are asked in one frame only the last one asked is made.
    void runWithScene(Scene* scene);
    void replaceScene(Scene* scene);
    void pushScene(Scene* scene);
    void popScene();  // popping the only scene ends the run
    void replaceAllScenes(Scene* scene);
    void end();
    bool hasEnded() const { return ended_; }
    void setEndCallback(std::function<void()> cb) { onEnd_ = std::move(cb); }

    Scene* getRunningScene() const;
    std::size_t getSceneCount() const { return stack_.size(); }
    const std::vector<RefPtr<Scene>>& getSceneStack() const { return stack_; }
    bool hasPendingSceneChange() const { return pending_.kind != Change::None; }

    // What the renderer needs of a fade: the frozen outgoing scene is drawn over the running
    // one, tinted towards the fade colour as progress goes from 0 to 1.
    bool isInTransition() const { return fadeOut_.get() != nullptr; }
    Scene* getFadingOutScene() const { return fadeOut_.get(); }
    float getTransitionProgress() const;
    const Color3B& getTransitionColor() const { return fadeColor_; }

    Size getWinSize() const;
    Vec2 convertToGL(const Vec2& viewPoint) const;  // y down to y up, design units
    Vec2 convertToUI(const Vec2& glPoint) const;

    Scheduler* getScheduler() const { return scheduler_.get(); }
    ActionManager* getActionManager() const { return actionManager_.get(); }
    EventDispatcher* getEventDispatcher() const { return dispatcher_.get(); }
    GLView* getOpenGLView() const { return view_.get(); }
    void setOpenGLView(GLView* view);

    void setAnimationInterval(double seconds) { animationInterval_ = seconds; }
    double getAnimationInterval() const { return animationInterval_; }
    void setDisplayStats(bool on) { displayStats_ = on; }
    bool isDisplayStats() const { return displayStats_; }
    // Going to the background stops the frame loop; claimed touches are cancelled then.
    void stopAnimation();
    void startAnimation() { animating_ = true; }
    bool isAnimating() const { return animating_; }

    std::uint64_t getFrameCount() const { return frames_; }
    // Game time is counted in whole frames, never summed up.
    double getTotalTime() const { return static_cast<double>(frames_) * kFrameSeconds; }

    // One frame of exactly 1/60 s; does nothing while the animation is stopped or the run ended.
    void mainLoop();

    // Run at the very end of every frame, in the order added; reset drops them.
    using HookId = std::uint64_t;
    HookId addFrameEndHook(std::function<void()> hook);
    void removeFrameEndHook(HookId id);

private:
    Director();
    ~Director();

    enum class Change { None, Replace, Push, Pop, ReplaceAll, End };
    struct Pending {
        Change kind = Change::None;
        RefPtr<Scene> scene;
    };

    void ask(Change kind, Scene* scene);
    void deliverTouches();
    void applySceneChange();
    void stepFade();
    void finishFade();
    void enterScene(Scene* scene);
    void leaveScene(Scene* scene);  // cancel its touches, exit, clean up
    void replaceTop(Scene* scene, bool all);
    void endRun();

    std::vector<RefPtr<Scene>> stack_;
    Pending pending_;
    RefPtr<Scene> fadeOut_;
    std::uint64_t fadeFrames_ = 0;
    std::uint64_t fadeFrame_ = 0;
    Color3B fadeColor_ = Color3B::black();

    std::unique_ptr<Scheduler> scheduler_;
    std::unique_ptr<ActionManager> actionManager_;
    std::unique_ptr<EventDispatcher> dispatcher_;
    RefPtr<GLView> view_;

    struct Hook {
        HookId id;
        std::function<void()> fn;
    };
    std::vector<Hook> hooks_;
    HookId nextHook_ = 0;

    std::function<void()> onEnd_;
    bool ended_ = false;
    bool animating_ = true;
    bool displayStats_ = false;
    double animationInterval_ = kFrameSeconds;
    std::uint64_t frames_ = 0;
};

}  // namespace engine
