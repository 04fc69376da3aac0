#!/usr/bin/env bash
# Runs clang-tidy with the repository's .clang-tidy over every C++ file the test build
# compiles (scripts/test.sh makes build/test and its compile_commands.json first).
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
[ -f build/test/compile_commands.json ] || { echo "run scripts/test.sh first" >&2; exit 1; }
run-clang-tidy -p build/test -quiet -j "$(nproc)" "$PWD/(src|tests|bench|fuzz)/"
