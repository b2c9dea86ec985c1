/*
 * Builds a numbered character skeleton and logs the slot names of one.
 */
#include "activities/common/puppy_skeleton.h"

#include "engine/log.h"
#include "engine/skeleton.h"

#include <string>

namespace kit {

engine::SkeletonAnimation* createPuppySkeleton(int which, const char* stem) {
    // The number is joined on without padding: stem "Puppy" and 3 give "Puppy3", so Puppy3.json
    // and Puppy3.atlas are loaded.
    const std::string name = stem + std::to_string(which);
    return engine::SkeletonAnimation::createWithJsonFile(name + ".json", name + ".atlas", 1);
}

void SlotDumpLog(const engine::SkeletonAnimation* skeleton, const char* tag, const char* before, const char* after) {
    for (const std::string& slot : skeleton->slotNames()) engine::log(tag, "%s%s%s", before, slot.c_str(), after);
}

}  // namespace kit
