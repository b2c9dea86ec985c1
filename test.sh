#!/usr/bin/env bash
# Builds everything, runs every test and a short smoke run of every benchmark.
set -euo pipefail
cd "$(dirname "$0")"
bash .ci/build
(cd build && ctest --output-on-failure -j"$(nproc)" --timeout 300)
for b in build/bench/bench_*; do
  [ -x "$b" ] || continue
  echo "smoke: $(basename "$b")"
  "$b" --benchmark_min_time=0.01 >/dev/null
done
echo "all tests and benchmark smoke runs passed"
