#!/usr/bin/env bash
# Builds with ThreadSanitizer and runs the tests whose code uses threads: the batch tool's
# workers and strips, the kept buffers' spare thread, and the CMYK conversion's helpers. Not the
# open dialog's preview reads: they hop threads through Qt's pool, and Qt is not built for the
# sanitizer, which then cannot see Qt's locks and reports Qt's own hand-over as races; a
# suppression broad enough to quiet that would hide races in the reads as well.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
# Warnings are the other builds' to judge: the sanitizer's instrumentation brings out GCC 12's
# false array-bounds warnings inside libstdc++.
cmake -S . -B build/threads -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DPIXMOIRA_TSAN=ON \
    -DPIXMOIRA_SHELL=OFF -DPIXMOIRA_TESTS=ON -DPIXMOIRA_WERROR=OFF
cmake --build build/threads --target core_tests pixmoira-batch
export TSAN_OPTIONS="halt_on_error=1 second_deadlock_stack=1"
# Not the runs under an address-space limit: the sanitizer's own reservations exceed it.
limited='BatchMemory.AProgressiveFile*:BatchTool.ShortMemory*:BatchFolders.ParallelFilesThatDoNotFit*'
build/threads/tests/core_tests --gtest_filter="Batch*:KeptMemory*:CmykThreads*:-$limited"
