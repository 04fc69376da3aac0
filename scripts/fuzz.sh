#!/usr/bin/env bash
# Runs the fuzzers of the decoders, the EXIF reader, the XMP cleaner, the settings reader and
# the hand-over message (clang, libFuzzer, AddressSanitizer and UBSan).
#   scripts/fuzz.sh [SECONDS]   each fuzzer runs SECONDS (default 300)
# Corpora grow in fuzz-out/<name>/, seeded from tests/image/fuzz_regressions/<kind>/ and the
# fuzz/seeds/<kind>/ files; crashes are written to fuzz-out/<name>-crashes/. Copy each decoder
# crash into tests/image/fuzz_regressions/<kind>/ and list its expected outcome in
# tests/image/fuzz_regression_test.cpp, so the core tests replay it from then on.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds="${1:-300}"
scripts/install-deps.sh
CXX=clang++ cmake -S . -B build/fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DPIXMOIRA_FUZZ=ON -DPIXMOIRA_SHELL=OFF -DPIXMOIRA_TESTS=OFF
cmake --build build/fuzz
for kind in bmp jpeg exif xmp ini hand_over; do
    name="${kind}_fuzzer"
    mkdir -p "fuzz-out/$name" "fuzz-out/$name-crashes"
    seeds=()
    for folder in "fuzz/seeds/$kind" "tests/image/fuzz_regressions/$kind"; do
        [ -d "$folder" ] && seeds+=("$folder")
    done
    "build/fuzz/fuzz/$name" -max_total_time="$seconds" -max_len=65536 -timeout=10 \
        -rss_limit_mb=4096 -artifact_prefix="fuzz-out/$name-crashes/" \
        "fuzz-out/$name" "${seeds[@]}"
done
