#!/usr/bin/env bash
# Installs what is missing, builds a Release build and starts Pixmoira.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
cmake -S . -B build/release -G Ninja -DCMAKE_BUILD_TYPE=Release -DPIXMOIRA_TESTS=OFF
cmake --build build/release
exec build/release/pixmoira "$@"
