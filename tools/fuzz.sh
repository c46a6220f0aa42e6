#!/usr/bin/env bash
# Builds the libFuzzer targets with clang++, asserts on, and runs each one for a fixed number of
# inputs from its committed corpus in fuzz/corpus/<target>/. The corpus is copied first, so the
# tree is never written. Fails on the first crash, sanitizer report, assert or failed check; the
# input that did it is kept in <build>/fuzz-artifacts/.
#   NULLMATE_FUZZ_RUNS   inputs per target (default 200000; fuzz/<target>.runs may set fewer)
#   NULLMATE_FUZZ_BUILD  build directory (default build-fuzz)
#   NULLMATE_FUZZ_GUI    OFF to leave out the targets that need Qt (default ON)
set -euo pipefail
cd "$(dirname "$0")/.."

runs=${NULLMATE_FUZZ_RUNS:-200000}
build=${NULLMATE_FUZZ_BUILD:-build-fuzz}
gui=${NULLMATE_FUZZ_GUI:-ON}

cmake -S . -B "$build" -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DNULLMATE_FUZZ=ON -DNULLMATE_ASSERTS=ON -DNULLMATE_BUILD_GUI="$gui" -DNULLMATE_BUILD_TESTS=OFF \
  -DNULLMATE_BUILD_BENCH=OFF >/dev/null
cmake --build "$build" -j"$(nproc)" --target nullmate_fuzz_targets

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# Absolute, since a target may change its current directory (the saved game's does).
mkdir -p "$build/fuzz-artifacts"
artifacts=$(cd "$build/fuzz-artifacts" && pwd)

export ASAN_OPTIONS=abort_on_error=1:detect_leaks=0
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
for corpus in fuzz/corpus/*/; do
  target=$(basename "$corpus")
  binary="$build/fuzz/fuzz_$target"
  if [ ! -x "$binary" ]; then
    echo "fuzz: $target not built here (needs the GUI build?), skipped"
    continue
  fi
  cp -r "$corpus" "$work/$target"
  dict=()
  [ -f "fuzz/$target.dict" ] && dict=(-dict="fuzz/$target.dict")
  # A target whose inputs cost milliseconds (a whole UCI session with its searcher and thread)
  # caps its own count in fuzz/<target>.runs.
  target_runs=$runs
  if [ -f "fuzz/$target.runs" ] && [ "$(cat "fuzz/$target.runs")" -lt "$runs" ]; then
    target_runs=$(cat "fuzz/$target.runs")
  fi
  echo "fuzz: $target, $target_runs inputs"
  "$binary" -runs="$target_runs" -seed=1 -timeout=10 -max_len=4096 -print_final_stats=1 \
    -artifact_prefix="$artifacts/$target-" "${dict[@]}" "$work/$target" \
    >"$work/$target.log" 2>&1 || { tail -n 60 "$work/$target.log"; echo "fuzz: $target FAILED"; exit 1; }
  grep -E '^(Done|stat::number_of_executed_units)' "$work/$target.log"
done
echo "fuzz: all targets passed"
