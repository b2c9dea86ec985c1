/*
 * Times a batch of 500 autoreleased Probe objects together with the pool drain that follows, in
 * each iteration.
 */
#include "engine/ref.h"

#include <benchmark/benchmark.h>

namespace {
struct Probe : engine::Ref {
    bool init() { return true; }
};

void BM_CreateAndDrain(benchmark::State& state) {
    for (auto _ : state) {
        for (int i = 0; i < 500; ++i) engine::createAutoreleased<Probe>();
        engine::AutoreleasePool::instance().drain();
    }
}
BENCHMARK(BM_CreateAndDrain);
}  // namespace
