#!/usr/bin/env bash
# Builds the Expert's tests with ThreadSanitizer and runs those that search on several threads
# at once (the shared table, the helpers, the stop, the clock): any data race fails the run.
#   NULLMATE_TSAN_BUILD  build directory (default build-tsan)
set -euo pipefail
cd "$(dirname "$0")/.."

build=${NULLMATE_TSAN_BUILD:-build-tsan}
cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DNULLMATE_TSAN=ON -DNULLMATE_ASSERTS=ON \
  -DNULLMATE_BUILD_GUI=OFF -DNULLMATE_BUILD_BENCH=OFF >/dev/null
cmake --build "$build" -j"$(nproc)" --target nullmate_expert_tests

TSAN_OPTIONS=halt_on_error=1:second_deadlock_stack=1 \
  "$build/tests/expert/nullmate_expert_tests" \
  --gtest_filter='SharedTable.*:ExpertThreads.*:ExpertTime.*:ExpertSearch.StopFromAnotherThread*:ExpertSearch.TwoSearchersRunAtOnce:ProofSearch.WithThreads*'
