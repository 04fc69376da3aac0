#!/usr/bin/env bash
# Whole-folder comparison: a folder of photograph-like 12-megapixel JPEGs inverted by
# pixmoira-batch --jobs 2 and --jobs 1, by vips driven by GNU parallel with two jobs, and by
# ImageMagick's mogrify, all at JPEG quality 90 with 4:2:0 chroma; then the peak resident memory
# of pixmoira-batch --jobs 2 over the folder against one file's. FILES (default 200) sets the
# folder's size, RUNS (default 1) the runs of each command. Prints markdown tables and the
# load average before and after.
set -euo pipefail
cd "$(dirname "$0")/.."
files=${FILES:-200}
runs=${RUNS:-1}

# shellcheck source=peer-bench-setup.sh
source scripts/peer-bench-setup.sh

# A photograph-like 5000 x 3800 picture; each photograph is a different 4000 x 3000 window of it.
photo_field 5000 3800 300
mkdir in
seq 1 "$files" | parallel -j2 \
    "vips crop picture.v in/photo{}.jpg'[Q=90,subsample-mode=on]' \$(({} * 37 % 1000)) \$(({} * 53 % 800)) 4000 3000"

fresh='rm -rf out && mkdir out && sync'
echo "Load average before: $(cut -d' ' -f1-3 /proc/loadavg)"
hyperfine --style none --runs "$runs" --prepare "$fresh" --export-csv result.csv \
    -n jobs2 "$batch --jobs 2 --effect invert --out-dir out --recursive in" \
    -n jobs1 "$batch --jobs 1 --effect invert --out-dir out --recursive in" \
    -n vips "ls in | parallel -j2 vips invert in/{} out/{}'[Q=90,subsample-mode=on]'" \
    -n mogrify "mogrify -path out -negate -quality 90 -sampling-factor 2x2 in/*.jpg" \
    >/dev/null 2>hyperfine.log || { cat hyperfine.log >&2; exit 1; }
echo "Load average after: $(cut -d' ' -f1-3 /proc/loadavg)"

wall() { awk -F, -v name="$1" '$1 == name { printf "%.2f", $2 }' result.csv; }
cpu() { awk -F, -v name="$1" '$1 == name { printf "%.2f", $5 + $6 }' result.csv; }
echo
echo "$files photographs of 12 megapixels, inverted; mean wall time over $runs run(s) and processor"
echo "time (user + system); the ratio is each command's wall time over"
echo "pixmoira-batch --jobs 2's."
echo
echo "| command | wall | processor | ratio |"
echo "|---|---:|---:|---:|"
for name in jobs2 jobs1 vips mogrify; do
    awk -v n="$name" -v w="$(wall "$name")" -v c="$(cpu "$name")" -v base="$(wall jobs2)" \
        'BEGIN { printf "| %s | %.1f s | %.1f s | %.2fx |\n", n, w, c, w / base }'
done

peak_kb() { /usr/bin/time -f %M "$@" 2>&1 >/dev/null | tail -1; }
rm -rf out && mkdir out
one=$(peak_kb "$batch" --effect invert in/photo1.jpg out/one.jpg)
rm -rf out && mkdir out
all=$(peak_kb "$batch" --jobs 2 --effect invert --out-dir out --recursive in)
echo
echo "| peak resident memory | |"
echo "|---|---:|"
echo "| pixmoira-batch, one file | $((one / 1024)) MB |"
echo "| pixmoira-batch --jobs 2, the folder | $((all / 1024)) MB ($(awk -v a="$all" -v o="$one" 'BEGIN { printf "%.2f", a / o }')x) |"
