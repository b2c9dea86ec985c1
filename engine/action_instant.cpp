// Instant actions act on their target in the step that reaches them.
#include "engine/action_instant.h"

#include "engine/node.h"

namespace engine {

// Each execute() here is called by ActionInstant::step on the first step after a start, so a
// repeated action fires again on each pass.
Show* Show::create() { return makeAutoreleased<Show>(); }
void Show::execute() { target_->setVisible(true); }

Hide* Hide::create() { return makeAutoreleased<Hide>(); }
void Hide::execute() { target_->setVisible(false); }

ToggleVisibility* ToggleVisibility::create() { return makeAutoreleased<ToggleVisibility>(); }
void ToggleVisibility::execute() { target_->setVisible(!target_->isVisible()); }

Place* Place::create(const Vec2& position) { return makeAutoreleased<Place>(position); }
void Place::execute() { target_->setPosition(position_); }

CallFunc* CallFunc::create(std::function<void()> fn) { return makeAutoreleased<CallFunc>(std::move(fn)); }

void CallFunc::execute() {
    // Calling an empty std::function throws, so an action made without a function does nothing.
    if (fn_) fn_();
}

}  // namespace engine
