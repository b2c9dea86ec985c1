// The window: device frame in pixels, the 768 x 1024 design space stretched over it,
// and the queue through which touches come in (delivered by the director at the next frame).
#pragma once

#include "engine/geometry.h"
#include "engine/ref.h"

#include <string>
#include <vector>

namespace engine {

inline constexpr Size kDesignSize{768.f, 1024.f};

// Only stretch-to-fill is needed: the design space always covers the whole frame.
enum class ResolutionPolicy { ExactFit };

enum class TouchPhase { Began, Moved, Ended, Cancelled };

struct TouchInput {
    TouchPhase phase = TouchPhase::Began;
    int id = 0;
    Vec2 location;  // design units, y up
};

class GLView : public Ref {
public:
    static GLView* create(const std::string& name);
    static GLView* createWithFrameSize(const std::string& name, const Size& framePixels);
    bool init(const std::string& name, const Size& framePixels);

    const std::string& getViewName() const { return name_; }
    void setFrameSize(float width, float height) { frame_ = {width, height}; }
    const Size& getFrameSize() const { return frame_; }
    void setDesignResolutionSize(float width, float height, ResolutionPolicy policy);
    const Size& getDesignResolutionSize() const { return design_; }
    Size getVisibleSize() const { return design_; }
    Vec2 getVisibleOrigin() const { return {}; }

    // Device pixels (y down from the top-left corner) to design units (y up).
    Vec2 pixelsToDesign(Vec2 pixels) const;

    // Touch injection in design units; each call queues one input.
    void touchBegan(int id, Vec2 design) { queue(TouchPhase::Began, id, design); }
    void touchMoved(int id, Vec2 design) { queue(TouchPhase::Moved, id, design); }
    void touchEnded(int id, Vec2 design) { queue(TouchPhase::Ended, id, design); }
    void touchCancelled(int id, Vec2 design) { queue(TouchPhase::Cancelled, id, design); }
    // The device's own entry point: pixels, y down.
    void touchFromDevice(TouchPhase phase, int id, Vec2 pixels) { queue(phase, id, pixelsToDesign(pixels)); }

    std::vector<TouchInput> takeQueuedTouches();
    void clearQueuedTouches() { queued_.clear(); }
    std::size_t queuedTouchCount() const { return queued_.size(); }

private:
    void queue(TouchPhase phase, int id, Vec2 location) { queued_.push_back({phase, id, location}); }

    std::string name_;
    Size frame_ = kDesignSize;
    Size design_ = kDesignSize;
    std::vector<TouchInput> queued_;
};

}  // namespace engine
