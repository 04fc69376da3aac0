#!/usr/bin/env bash
# Runs every fuzzer of fuzz/ (fuzz/<kind>_fuzzer.cpp: the decoders, the EXIF reader, the XMP
# cleaner, the settings reader, the hand-over message) side by side, with clang, libFuzzer,
# AddressSanitizer and UBSan; exits non-zero when any of them found a crash.
#   scripts/fuzz.sh [SECONDS]   each fuzzer runs SECONDS (default 300)
# Corpora grow in fuzz-out/<name>/, seeded from tests/image/fuzz_regressions/<kind>/ and the
# fuzz/seeds/<kind>/ files; each fuzzer's output goes to fuzz-out/<name>.log and its crashes to
# fuzz-out/<name>-crashes/. Copy each decoder crash into tests/image/fuzz_regressions/<kind>/
# and list its expected outcome in tests/image/fuzz_regression_test.cpp, so the core tests
# replay it from then on.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds="${1:-300}"
scripts/install-deps.sh
CXX=clang++ cmake -S . -B build/fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DPIXMOIRA_FUZZ=ON -DPIXMOIRA_SHELL=OFF -DPIXMOIRA_TESTS=OFF
cmake --build build/fuzz

running=()
for source in fuzz/*_fuzzer.cpp; do
    name="$(basename "$source" .cpp)"
    kind="${name%_fuzzer}"
    mkdir -p "fuzz-out/$name" "fuzz-out/$name-crashes"
    seeds=()
    for folder in "fuzz/seeds/$kind" "tests/image/fuzz_regressions/$kind"; do
        if [ -d "$folder" ]; then seeds+=("$folder"); fi
    done
    "build/fuzz/fuzz/$name" -max_total_time="$seconds" -max_len=65536 -timeout=10 \
        -rss_limit_mb=4096 -artifact_prefix="fuzz-out/$name-crashes/" \
        "fuzz-out/$name" "${seeds[@]}" >"fuzz-out/$name.log" 2>&1 &
    running+=("$name=$!")
done

failed=0
for entry in "${running[@]}"; do
    name="${entry%=*}"
    if wait "${entry#*=}"; then
        echo "== $name: $(grep -o 'Done [0-9]* runs in [0-9]* second(s)' "fuzz-out/$name.log")"
    else
        echo "== $name FAILED (fuzz-out/$name.log, fuzz-out/$name-crashes/):"
        tail -n 40 "fuzz-out/$name.log"
        failed=1
    fi
done
exit "$failed"
