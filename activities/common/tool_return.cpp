/*
 * Moves a released tool back to its place and plays the sound for it.
 */
#include "activities/common/tool_return.h"

#include "activities/common/action_shorthands.h"
#include "engine/sprite.h"

namespace kit {

void goHome(engine::Sprite* tool, engine::Vec2 home, engine::Sprite* panel) {
    tool->runAction(engine::Sequence::create(easedMove(0.5f, home), engine::Hide::create()));
    // This pause equals the tool's 0.5 s move; change both together, or the panel picture will no
    // longer appear as the tool hides.
    if (panel) panel->runAction(engine::Sequence::create(pause(0.5f), engine::Show::create()));
}

void returnSound() { play("return_tool.mp3"); }

}  // namespace kit
