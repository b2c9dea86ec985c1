/*
 * Serves random draws from one function-local static that holds a Mersenne Twister and queues of
 * scripted answers keyed by range. A ranged draw takes from its queue first and falls back to the
 * generator; raw draws and shuffles go straight to the generator.
 */
#include "engine/random.h"

#include <deque>
#include <map>
#include <random>

namespace engine {
namespace {

struct Source {
    std::mt19937 gen{1};
    std::map<std::pair<int, int>, std::deque<int>> scripts;
};

Source& source() {
    static Source s;
    return s;
}

// Scripting and drawing both key on this order, so (6, 1) and (1, 6) share one queue.
std::pair<int, int> ordered(int a, int b) { return a <= b ? std::pair{a, b} : std::pair{b, a}; }

// Rejection keeps the mapping exactly uniform; the span may be the whole 2^32.
std::uint32_t uniformBelow(std::uint64_t span) {
    auto& gen = source().gen;
    const std::uint64_t full = std::uint64_t(1) << 32;
    if (span >= full) return std::uint32_t(gen());
    // Largest multiple of span within 2^32; span must not be zero. For span 6 it is 4294967292, so
    // the top four values are redrawn.
    const std::uint64_t limit = full - full % span;
    std::uint64_t x;
    do x = gen(); while (x >= limit);
    return std::uint32_t(x % span);
}

}  // namespace

// Queued scripts survive reseeding.
void Random::seed(std::uint32_t n) { source().gen.seed(n); }

int Random::randomInt(int a, int b) {
    const auto range = ordered(a, b);
    auto& s = source();
    // A used-up queue stays in the map, hence the empty test before front().
    if (auto it = s.scripts.find(range); it != s.scripts.end() && !it->second.empty()) {
        const int v = it->second.front();
        it->second.pop_front();
        return v;
    }
    // Widened first, because the full int range spans 2^32 values.
    const std::uint64_t span = std::int64_t(range.second) - std::int64_t(range.first) + 1;
    return int(std::int64_t(range.first) + uniformBelow(span));
}

std::uint32_t Random::arc4random() { return std::uint32_t(source().gen()); }

int Random::rand() { return int(source().gen() >> 1); }

std::uint32_t Random::below(std::uint32_t n) { return uniformBelow(n); }

bool Random::script(int lo, int hi, std::vector<int> answers) {
    const auto range = ordered(lo, hi);
    for (int v : answers)
        if (v < range.first || v > range.second) return false;
    auto& queue = source().scripts[range];
    queue.insert(queue.end(), answers.begin(), answers.end());
    return true;
}

std::size_t Random::scriptedLeft(int lo, int hi) {
    auto& scripts = source().scripts;
    auto it = scripts.find(ordered(lo, hi));
    return it == scripts.end() ? 0 : it->second.size();
}

void Random::reset() {
    source() = Source{};
}

}  // namespace engine
