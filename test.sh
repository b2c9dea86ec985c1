#!/usr/bin/env bash
# Builds everything, runs every test, a short smoke run of every benchmark and of every fuzz target.
set -euo pipefail
cd "$(dirname "$0")"
bash .ci/build
log=build/ctest.log
(cd build && ctest --output-on-failure -j"$(nproc)" --timeout 300) | tee "$log"
for b in build/bench/bench_*; do
  [ -x "$b" ] || continue
  echo "smoke: $(basename "$b")"
  # The soak's smoke is its two-lap run; the hundred laps are for measuring.
  only=()
  [ "$(basename "$b")" = bench_soak_bench ] && only=(--benchmark_filter='laps:2/')
  "$b" --benchmark_min_time=0.01 "${only[@]}" >/dev/null 2>&1
done
# The readers of outside files and scripts under libFuzzer, a few seconds each.
bash .ci/fuzz
# The closing line counts CTest's tests, after the benchmarks' and the fuzzers' output.
summary=$(grep -E '[0-9]+% tests passed, [0-9]+ tests? failed out of [0-9]+' "$log" | tail -n 1)
failed=$(sed -E 's/.* ([0-9]+) tests? failed out of ([0-9]+).*/\1/' <<<"$summary")
total=$(sed -E 's/.* ([0-9]+) tests? failed out of ([0-9]+).*/\2/' <<<"$summary")
echo "tests: $((total - failed)) passed, $failed failed"
