#include "engine/ref.h"

#include <atomic>

namespace engine {

namespace {
std::atomic<std::size_t> g_live{0};
}

Ref::Ref() { ++g_live; }
Ref::~Ref() { --g_live; }

Ref* Ref::autorelease() {
    AutoreleasePool::instance().add(this);
    return this;
}

std::size_t Ref::liveCount() { return g_live.load(); }

AutoreleasePool& AutoreleasePool::instance() {
    static AutoreleasePool pool;
    return pool;
}

void AutoreleasePool::drain() {
    // Releasing can destroy objects whose destructors autorelease others; keep going until empty.
    while (!pending_.empty()) {
        std::vector<Ref*> batch;
        batch.swap(pending_);
        for (Ref* r : batch) r->release();
    }
}

}  // namespace engine
