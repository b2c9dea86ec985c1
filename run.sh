#!/usr/bin/env bash
# Builds the game and plays its tour here: screenshots in out/shots/, the trace in out/trace.jsonl.
# The runner's last line sums the run up: frames, game seconds, screens seen, shots written.
set -euo pipefail
cd "$(dirname "$0")"
bash .ci/build
rm -rf out/shots
mkdir -p out/shots
build/runner/puppy --script runner/scripts/tour.txt --shots out/shots --trace out/trace.jsonl "$@"
