#!/usr/bin/env bash
# Builds the game and plays it here: screenshots in out/shots/, the trace in out/trace.jsonl.
set -euo pipefail
cd "$(dirname "$0")"
bash .ci/build
mkdir -p out/shots
if [ -x build/runner/puppy ]; then
  build/runner/puppy --script runner/scripts/tour.txt --shots out/shots --trace out/trace.jsonl "$@"
else
  build/runner/demo "$@"
fi
