// One finger on the screen, in design units with y up.
#pragma once

#include "engine/geometry.h"
#include "engine/ref.h"

namespace engine {

class Touch : public Ref {
public:
    Touch(int id, Vec2 location) : id_(id), location_(location), previous_(location), start_(location) {}

    int getId() const { return id_; }
    Vec2 getLocation() const { return location_; }
    Vec2 getPreviousLocation() const { return previous_; }
    Vec2 getStartLocation() const { return start_; }
    Vec2 getDelta() const { return location_ - previous_; }
    // The same point in the view's y-down orientation, still in design units.
    Vec2 getLocationInView() const;
    Vec2 getPreviousLocationInView() const;

    void moveTo(Vec2 location) {
        previous_ = location_;
        location_ = location;
    }

private:
    int id_;
    Vec2 location_;
    Vec2 previous_;
    Vec2 start_;
};

}  // namespace engine
