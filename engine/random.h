// The one random source the whole game draws from: seedable, the same on every machine,
// and scriptable so tests and the runner can decide what a screen's next draws answer.
#pragma once

#include <cstdint>
#include <cstddef>
#include <utility>
#include <vector>

namespace engine {

class Random {
public:
    static void seed(std::uint32_t n);  // the default seed is 1
    // Uniform in [a, b], both ends inclusive; when a > b the ends are swapped.
    static int randomInt(int a, int b);
    static std::uint32_t arc4random();  // any 32-bit value
    static int rand();                  // 0..2147483647
    // Fisher-Yates on the same source; std::shuffle's use of the generator differs between
    // standard libraries, so it would break determinism across machines.
    template <class T>
    static void shuffle(std::vector<T>& v) {
        for (std::size_t i = v.size(); i > 1; --i) std::swap(v[i - 1], v[below(std::uint32_t(i))]);
    }

    // The next draws of randomInt over exactly [lo, hi] answer these values in turn (after any
    // still queued for that range). A scripted answer takes nothing from the seeded stream, so
    // every other draw goes on exactly as if no script had been given. Returns false and
    // scripts nothing when a value lies outside [lo, hi].
    static bool script(int lo, int hi, std::vector<int> answers);
    static std::size_t scriptedLeft(int lo, int hi);

    static void reset();  // seed 1, no scripts

private:
    static std::uint32_t below(std::uint32_t n);  // uniform in [0, n), never scripted
};

// The engine-style spelling screens use.
struct RandomHelper {
    static int random_int(int a, int b) { return Random::randomInt(a, b); }
};

}  // namespace engine
