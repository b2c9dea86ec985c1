/*
 * Drives the game in fixed frames and owns the scene stack. Scene changes are only noted when
 * asked and are made near the end of the frame, after touches, actions and timers have run, so
 * game code does not lose its scene in the middle of a handler. A fade keeps the outgoing scene
 * outside the stack, paused but not yet exited, while the incoming one already runs on top. Scenes
 * leave through one routine that cancels touches, exits and cleans up, with a reference held until
 * it is done.
 */
#include "engine/director.h"

#include "engine/action_manager.h"
#include "engine/event_dispatcher.h"
#include "engine/log.h"
#include "engine/scheduler.h"
#include "engine/tasks.h"
#include "engine/textures.h"
#include "engine/view.h"

#include <cmath>

namespace engine {

namespace {
// A duration falls due on the first frame whose elapsed time reaches it, within a microsecond.
std::uint64_t framesFor(float seconds) {
    // The microsecond absorbs float rounding: 0.1f is slightly over 0.1, which would round up to 7
    // frames, but with the allowance 5.99994 rounds up to 6. Zero and negative durations give 0.
    double frames = std::ceil((static_cast<double>(seconds) - 1e-6) / Director::kFrameSeconds);
    return frames > 0 ? static_cast<std::uint64_t>(frames) : 0;
}
}  // namespace

TransitionFade* TransitionFade::create(float seconds, Scene* incoming) {
    return create(seconds, incoming, Color3B::black());
}

TransitionFade* TransitionFade::create(float seconds, Scene* incoming, const Color3B& color) {
    return createAutoreleased<TransitionFade>(seconds, incoming, color);
}

// The fade is only a carrier for a scene, a duration and a colour; applySceneChange unwraps it and
// puts the inner scene on the stack.
bool TransitionFade::init(float seconds, Scene* incoming, const Color3B& color) {
    if (!incoming || !Scene::init()) return false;
    seconds_ = seconds;
    incoming_ = incoming;
    color_ = color;
    return true;
}

Director* Director::getInstance() {
    // Never destroyed: nodes released during static destruction still reach it.
    static Director* director = new Director();
    return director;
}

Director::Director()
    : scheduler_(std::make_unique<Scheduler>()),
      actionManager_(std::make_unique<ActionManager>()),
      dispatcher_(std::make_unique<EventDispatcher>()) {}

Director::~Director() = default;

void Director::resetForTests() {
    // Dropped first, so that a change asked before the reset is not made after it.
    pending_ = {};
    finishFade();
    while (!stack_.empty()) {
        RefPtr<Scene> s = stack_.back();
        stack_.pop_back();
        leaveScene(s.get());
    }
    dispatcher_->removeAllEventListeners();
    AutoreleasePool::instance().drain();
    TaskQueue::instance().clear();
    TextureCache::getInstance()->resetForTests();
    // Nodes that die while the old stores go reach the new ones, which is harmless.
    actionManager_ = std::make_unique<ActionManager>();
    scheduler_ = std::make_unique<Scheduler>();
    dispatcher_ = std::make_unique<EventDispatcher>();
    view_.reset();
    // The id counter is not reset, so an id from before the reset cannot remove a hook added
    // later.
    hooks_.clear();
    onEnd_ = nullptr;
    ended_ = false;
    animating_ = true;
    displayStats_ = false;
    animationInterval_ = kFrameSeconds;
    frames_ = 0;
    Log::instance().clear();
    // A second drain, for objects autoreleased while the stores were being replaced.
    AutoreleasePool::instance().drain();
}

void Director::runWithScene(Scene* scene) {
    if (!scene) return;
    // With a scene running or a change waiting, this becomes an ordinary replace at the end of the
    // frame.
    if (!stack_.empty() || pending_.kind != Change::None) {
        replaceScene(scene);
        return;
    }
    ended_ = false;
    stack_.emplace_back(scene);
    enterScene(scene);
}

void Director::replaceScene(Scene* scene) {
    if (scene) ask(Change::Replace, scene);
}

void Director::pushScene(Scene* scene) {
    if (scene) ask(Change::Push, scene);
}

void Director::popScene() { ask(Change::Pop, nullptr); }

void Director::replaceAllScenes(Scene* scene) {
    if (scene) ask(Change::ReplaceAll, scene);
}

void Director::end() { ask(Change::End, nullptr); }

void Director::ask(Change kind, Scene* scene) {
    // The last change asked in a frame wins; the scene of the one it overrides is let go.
    pending_ = {kind, RefPtr<Scene>(scene)};
}

Scene* Director::getRunningScene() const { return stack_.empty() ? nullptr : stack_.back().get(); }

float Director::getTransitionProgress() const {
    // With 30 frames, the 15th step reads 0.5 and the highest value seen is 29/30, because the
    // 30th step ends the fade and the value returns to 0.
    if (!fadeOut_ || fadeFrames_ == 0) return 0.f;
    return static_cast<float>(static_cast<double>(fadeFrame_) / static_cast<double>(fadeFrames_));
}

Size Director::getWinSize() const { return kDesignSize; }

// Mirroring y is its own inverse, so convertToUI uses the same formula.
Vec2 Director::convertToGL(const Vec2& p) const { return {p.x, getWinSize().height - p.y}; }

Vec2 Director::convertToUI(const Vec2& p) const { return {p.x, getWinSize().height - p.y}; }

void Director::setOpenGLView(GLView* view) { view_ = view; }

void Director::stopAnimation() {
    animating_ = false;
    // Touches still queued would otherwise be delivered on the first frame after the animation
    // resumes. Passing null below cancels claims in every scene.
    if (view_) view_->clearQueuedTouches();
    dispatcher_->cancelTouches(nullptr);
}

Director::HookId Director::addFrameEndHook(std::function<void()> hook) {
    // Ids start at 1, so 0 can stand for no hook.
    hooks_.push_back({++nextHook_, std::move(hook)});
    return nextHook_;
}

void Director::removeFrameEndHook(HookId id) {
    std::erase_if(hooks_, [id](const Hook& h) { return h.id == id; });
}

// The order inside a frame is fixed; the screens' timings rely on every step of it.
void Director::mainLoop() {
    if (!animating_ || ended_) return;
    ++frames_;
    const float dt = static_cast<float>(kFrameSeconds);
    // 1. Closures posted from other threads since the last frame.
    TaskQueue::instance().runPending();
    // 2. Touches queued since the last frame.
    deliverTouches();
    // 3. Actions, in the order they were started.
    actionManager_->update(dt);
    // 4. Due timers, in the order they were scheduled.
    scheduler_->update(dt);
    // 5. The fade moves on, then the scene change asked during this frame is made.
    stepFade();
    // Coming after stepFade, a fade begun here takes its first step in the next frame, so a
    // one-frame fade is still in place for the whole of this frame's hooks.
    applySceneChange();
    // 6. Objects autoreleased during the frame go.
    AutoreleasePool::instance().drain();
    // 7. Frame-end hooks: stored settings, the runner's trace.
    auto hooks = hooks_;
    // The loop walks a copy, so a hook may add or remove hooks; one removed here still runs in
    // this frame, and one added waits for the next.
    for (auto& h : hooks) h.fn();
}

void Director::deliverTouches() {
    if (!view_) return;
    // Taken before the fade check, so touches made during a fade are discarded rather than
    // delivered late.
    auto inputs = view_->takeQueuedTouches();
    // Touches made during a fade reach no one.
    if (isInTransition()) return;
    for (const auto& in : inputs) dispatcher_->dispatchTouch(in, getRunningScene());
}

void Director::stepFade() {
    if (fadeOut_ && ++fadeFrame_ >= fadeFrames_) finishFade();
}

void Director::finishFade() {
    if (!fadeOut_) return;
    RefPtr<Scene> old = fadeOut_;
    // Cleared before the scene leaves, so its exit code sees no transition and a nested call
    // returns at once.
    fadeOut_.reset();
    fadeFrame_ = fadeFrames_ = 0;
    leaveScene(old.get());
}

void Director::enterScene(Scene* scene) {
    scene->setPaused(false);
    // A scene uncovered by a pop was only paused and is still running, so it is resumed without a
    // second onEnter.
    if (!scene->isRunning()) scene->onEnter();
}

void Director::leaveScene(Scene* scene) {
    dispatcher_->cancelTouches(scene);
    if (scene->isRunning()) scene->onExit();
    scene->cleanup();
}

void Director::applySceneChange() {
    if (pending_.kind == Change::None) return;
    // Emptied before any scene code runs, so a change asked from onEnter or onExit is kept for the
    // next frame.
    Pending change = std::move(pending_);
    pending_ = {};
    RefPtr<Scene> incoming = change.scene;
    float fadeSeconds = 0.f;
    // Only Replace uses the duration; pushed or given to ReplaceAll, the inner scene simply enters
    // at once. Pop and End carry no scene, and the cast of null gives null.
    if (auto* fade = dynamic_cast<TransitionFade*>(incoming.get())) {
        fadeSeconds = fade->getDuration();
        fadeColor_ = fade->getFadeColor();
        incoming = fade->getInScene();
    }
    switch (change.kind) {
        case Change::Replace:
            if (stack_.empty()) {
                stack_.push_back(incoming);
                enterScene(incoming.get());
                break;
            }
            // Only one outgoing scene can be held, so a fade still under way is cut short before
            // the next begins.
            finishFade();
            if (framesFor(fadeSeconds) > 0) {
                RefPtr<Scene> old = stack_.back();
                dispatcher_->cancelTouches(old.get());
                // Paused, not exited: finishFade makes it leave when the fade is over.
                old->setPaused(true);
                fadeOut_ = old;
                fadeFrames_ = framesFor(fadeSeconds);
                fadeFrame_ = 0;
                // The new scene takes the old one's place, so the stack depth stays the same
                // during a fade.
                stack_.back() = incoming;
                enterScene(incoming.get());
            } else {
                replaceTop(incoming.get(), false);
            }
            break;
        case Change::ReplaceAll:
            finishFade();
            replaceTop(incoming.get(), true);
            break;
        case Change::Push:
            if (!stack_.empty()) {
                dispatcher_->cancelTouches(stack_.back().get());
                // The covered scene stays on the stack without onExit, ready for a later pop to
                // resume it.
                stack_.back()->setPaused(true);
            }
            stack_.push_back(incoming);
            enterScene(incoming.get());
            break;
        case Change::Pop:
            if (stack_.size() <= 1) {
                endRun();
                break;
            }
            finishFade();
            {
                RefPtr<Scene> old = stack_.back();
                stack_.pop_back();
                leaveScene(old.get());
            }
            enterScene(stack_.back().get());
            break;
        case Change::End:
            endRun();
            break;
        case Change::None:
            break;
    }
}

// Removes the top scene, or with all set every scene from the top down, before the new one enters.
void Director::replaceTop(Scene* scene, bool all) {
    RefPtr<Scene> keep(scene);
    while (!stack_.empty()) {
        RefPtr<Scene> old = stack_.back();
        stack_.pop_back();
        leaveScene(old.get());
        if (!all) break;
    }
    stack_.emplace_back(scene);
    enterScene(scene);
}

void Director::endRun() {
    finishFade();
    while (!stack_.empty()) {
        RefPtr<Scene> old = stack_.back();
        stack_.pop_back();
        leaveScene(old.get());
    }
    // Set before the callback, so a callback that starts a new run with runWithScene does not have
    // it marked as ended afterwards.
    ended_ = true;
    if (onEnd_) onEnd_();
}

}  // namespace engine
