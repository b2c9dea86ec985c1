// One bridge question from the engine's thread against the in-process JVM: lookup, call
// and string conversion.
#include "engine/jni.h"
#include "java_paths.h"
#include "services/Velmora.h"

#include <benchmark/benchmark.h>

namespace {

void BM_IsIconADLoaded(benchmark::State& state) {
    static const bool started = engine::Jni::startJvm(engine::paths::javaStandIns,
                                                      {std::string("-Dpuppycare.lib=") + engine::paths::gameLibrary});
    if (!started) {
        state.SkipWithError("no JVM");
        return;
    }
    engine::Jni::callStaticVoid(VelmoraBridgeClass, "setIconAnswer", "(Ljava/lang/String;)V", "YES");
    unsigned calls = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(Velmora::isIconADLoaded());
        // The stand-in records every call; an ever-growing record would be timed too.
        if (++calls % 4096 == 0) {
            state.PauseTiming();
            engine::Jni::callStaticVoid("com/fenwyth/puppycare/StandIns", "clearLog", "()V");
            state.ResumeTiming();
        }
    }
}
BENCHMARK(BM_IsIconADLoaded);

}  // namespace
