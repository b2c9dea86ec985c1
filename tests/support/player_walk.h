// The rows of an activity's player test: a puppy and the banner height the Java half answers,
// printed and named so that a failing row says which walk it was.
#pragma once

#include <gtest/gtest.h>

#include <ostream>
#include <string>

namespace testsupport {

struct PlayerWalk {
    int puppy;
    const char* banner;  // what the ad SDK answers for the banner height; null: no Java half
    friend void PrintTo(const PlayerWalk& w, std::ostream* os) {
        *os << "puppy " << w.puppy << " banner " << (w.banner ? w.banner : "none");
    }
};

// "puppy2", or "puppy2_banner" for a row under the banner squeeze.
inline std::string playerWalkName(const ::testing::TestParamInfo<PlayerWalk>& info) {
    return "puppy" + std::to_string(info.param.puppy) + (info.param.banner ? "_banner" : "");
}

// Every puppy without a banner, then `squeezed` once more under the 96 px banner.
inline auto everyPuppyWalk(int squeezed) {
    return ::testing::Values(PlayerWalk{1, nullptr}, PlayerWalk{2, nullptr}, PlayerWalk{3, nullptr},
                             PlayerWalk{4, nullptr}, PlayerWalk{squeezed, "96"});
}

}  // namespace testsupport
