#!/usr/bin/env bash
# Builds the core and its tests with AddressSanitizer and UndefinedBehaviorSanitizer and runs them.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
cmake -S . -B build/sanitize -G Ninja -DCMAKE_BUILD_TYPE=Debug -DPIXMOIRA_SANITIZE=ON \
    -DPIXMOIRA_SHELL=OFF -DPIXMOIRA_TESTS=ON -DPIXMOIRA_WERROR="${PIXMOIRA_WERROR:-OFF}"
cmake --build build/sanitize --target core_tests
ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 build/sanitize/tests/core_tests
