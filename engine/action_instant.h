// Actions that happen at once when reached: show, hide, toggle, place, call a function.
#pragma once

#include "engine/action.h"
#include "engine/geometry.h"

#include <functional>

namespace engine {

class Show : public ActionInstant {
public:
    static Show* create();

protected:
    void execute() override;
};

class Hide : public ActionInstant {
public:
    static Hide* create();

protected:
    void execute() override;
};

class ToggleVisibility : public ActionInstant {
public:
    static ToggleVisibility* create();

protected:
    void execute() override;
};

// A direct set: position actions running on the node carry it along.
class Place : public ActionInstant {
public:
    static Place* create(const Vec2& position);
    explicit Place(const Vec2& position) : position_(position) {}

protected:
    void execute() override;

private:
    Vec2 position_;
};

// The function reads whatever state it needs when it fires, not when it is created.
class CallFunc : public ActionInstant {
public:
    static CallFunc* create(std::function<void()> fn);
    explicit CallFunc(std::function<void()> fn) : fn_(std::move(fn)) {}

protected:
    void execute() override;

private:
    std::function<void()> fn_;
};

}  // namespace engine
