// The puppy's skeleton: the chosen puppy's json and atlas, and the slot log a screen writes
// while it builds one.
#pragma once

namespace engine {
class SkeletonAnimation;
}

namespace kit {

// A new skeleton from "<stem><which>.json" and "<stem><which>.atlas" at the files' scale 1:
// the screens pass which_selected (or the garden's and washroom's WhichCharacter copy) and
// their own stem ("Puppy" for the bath, "eating_view_dog_" for the kitchen). A puppy with no
// files still yields a skeleton of the catalogue's size, or the engine's default box.
engine::SkeletonAnimation* createPuppySkeleton(int which, const char* stem = "Puppy");

// The SlotDumpLog: one debug log line under `tag` for every slot of the skeleton's data, in
// slot order, the slot's name between `before` and `after` (the bath's line is
// Char->findSlot("<name>")->color.a=0;).
void SlotDumpLog(const engine::SkeletonAnimation* skeleton, const char* tag, const char* before, const char* after);

}  // namespace kit
