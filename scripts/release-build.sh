#!/usr/bin/env bash
# Builds the program and the batch tool as the README installs them (Release), warnings as
# errors, in build/release-check/.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
cmake -S . -B build/release-check -G Ninja -DCMAKE_BUILD_TYPE=Release -DPIXMOIRA_TESTS=OFF \
    -DPIXMOIRA_WERROR=ON
cmake --build build/release-check
