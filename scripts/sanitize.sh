#!/usr/bin/env bash
# Builds the core, the Qt shell and their tests with AddressSanitizer and UndefinedBehaviorSanitizer
# and runs them; the Qt tests on the offscreen platform.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
shell_tests=()
for source in tests/shell/*_test.cpp; do
    shell_tests+=("$(basename "$source" .cpp)")
done
cmake -S . -B build/sanitize -G Ninja -DCMAKE_BUILD_TYPE=Debug -DPIXMOIRA_SANITIZE=ON \
    -DPIXMOIRA_SHELL=ON -DPIXMOIRA_TESTS=ON -DPIXMOIRA_WERROR="${PIXMOIRA_WERROR:-OFF}"
cmake --build build/sanitize --target core_tests "${shell_tests[@]}"
export ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1
build/sanitize/tests/core_tests
for name in "${shell_tests[@]}"; do
    echo "== $name"
    QT_QPA_PLATFORM=offscreen "build/sanitize/tests/$name"
done
