/*
 * Checks how long reference-counted objects live around a drain of the autorelease pool, and that
 * a task queue keeps work posted by another thread until runPending is called, then runs it in
 * posting order.
 */
#include "engine/ref.h"
#include "engine/tasks.h"

#include <gtest/gtest.h>

#include <thread>

namespace {

struct Probe : engine::Ref {
    bool init() { return true; }
};

TEST(Ref, AutoreleasedObjectLivesUntilTheDrain) {
    auto before = engine::Ref::liveCount();
    auto* p = engine::createAutoreleased<Probe>();
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(engine::Ref::liveCount(), before + 1);
    engine::AutoreleasePool::instance().drain();
    EXPECT_EQ(engine::Ref::liveCount(), before);
}

TEST(Ref, RetainedObjectSurvivesTheDrain) {
    engine::RefPtr<Probe> keep(engine::createAutoreleased<Probe>());
    engine::AutoreleasePool::instance().drain();
    // The pool's reference went with the drain, which leaves the one held by the RefPtr.
    EXPECT_EQ(keep->getReferenceCount(), 1u);
}

TEST(TaskQueue, RunsTasksFromOtherThreadsInOrderOnTheCallingThread) {
    auto& q = engine::TaskQueue::instance();
    std::vector<int> seen;
    std::thread t([&] { for (int i = 0; i < 100; ++i) q.post([&seen, i] { seen.push_back(i); }); });
    // Joining first makes it certain that all hundred posts are done, so an empty vector here
    // means the tasks were queued and not run on the posting thread.
    t.join();
    EXPECT_TRUE(seen.empty());
    q.runPending();
    ASSERT_EQ(seen.size(), 100u);
    for (int i = 0; i < 100; ++i) EXPECT_EQ(seen[i], i);
}

}  // namespace
