#!/usr/bin/env bash
# Builds the benchmarks in Release and runs them; arguments are passed to each program
# (for example --benchmark_filter=Jpeg).
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
cmake -S . -B build/bench -G Ninja -DCMAKE_BUILD_TYPE=Release -DPIXMOIRA_TESTS=OFF -DPIXMOIRA_BENCH=ON
cmake --build build/bench
for program in build/bench/bench/*_bench; do
    echo "== $(basename "$program")"
    QT_QPA_PLATFORM=offscreen "$program" "$@"
done
