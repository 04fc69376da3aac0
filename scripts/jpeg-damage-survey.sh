#!/usr/bin/env bash
# Makes damaged copies of a few photograph-like JPEGs (cut short at many points, bytes of their
# coded data flipped) and reads each with pixmoira-batch and, beside it, ImageMagick and libvips
# (its lenient default): a file either converts with a warning or is refused with a reason, and
# nothing may crash or hang. Prints one line per source and damage with each reader's tally,
# then every crash or hang; exits 1 when pixmoira-batch crashed or hung on any file.
#   scripts/jpeg-damage-survey.sh [PIXMOIRA_BATCH]   # default build/test/pixmoira-batch
set -euo pipefail
export LC_ALL=C # bytes, not characters, for grep
cd "$(dirname "$0")/.."
batch=$(realpath "${1:-build/test/pixmoira-batch}")
scripts/install-peers.sh >/dev/null
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work"

# The sources: baseline 4:2:0, progressive, 4:4:4 with restart markers, grey, and CMYK.
picture=(-seed 7 -size 480x320 plasma:fractal -blur 0x1)
convert "${picture[@]}" -quality 90 baseline.jpg
convert "${picture[@]}" -quality 90 -interlace JPEG progressive.jpg
convert "${picture[@]}" -quality 90 -sampling-factor 1x1 -define jpeg:restart-interval=2 restarts.jpg
convert "${picture[@]}" -quality 90 -colorspace Gray grey.jpg
convert "${picture[@]}" -quality 90 -colorspace CMYK cmyk.jpg

# Where the first scan's coded data starts: after the first SOS segment.
scan_start() {
    local at length
    at=$(grep -obUaP '\xff\xda' "$1" | head -1 | cut -d: -f1)
    length=$(od -An -tu1 -j $((at + 2)) -N2 "$1" | awk '{print $1 * 256 + $2}')
    echo $((at + 2 + length))
}

# Reads one file with each reader; prints "pixmoira imagemagick vips" outcomes, each one of
# whole, warned, refused, crashed or hung.
outcome() { # status, standard error
    if [ "$1" -eq 124 ]; then echo hung
    elif [ "$1" -gt 128 ]; then echo crashed
    elif [ "$1" -ne 0 ]; then echo refused
    elif [ -s "$2" ]; then echo warned
    else echo whole; fi
}
read_all() {
    local status
    status=0; timeout 20 "$batch" "$1" out.bmp 2>err.txt || status=$?
    printf '%s ' "$(outcome "$status" err.txt)"
    status=0; timeout 20 convert "$1" out.png 2>err.txt || status=$?
    printf '%s ' "$(outcome "$status" err.txt)"
    status=0; timeout 20 vips copy "$1" out.v 2>err.txt || status=$?
    outcome "$status" err.txt
    rm -f out.bmp out.png out.v
}

tally() { # the outcomes of one reader, counted
    sort | uniq -c | awk '{printf "%s %d, ", $2, $1}' | sed 's/, $//'
}

printf '%-12s %-8s %5s  %-36s %-36s %s\n' source damage files pixmoira-batch ImageMagick vips
failures=0
for source in baseline progressive restarts grey cmyk; do
    size=$(stat -c %s "$source.jpg")
    start=$(scan_start "$source.jpg")
    for damage in cut flip; do
        : >results.txt
        for i in $(seq 1 40); do
            if [ "$damage" = cut ]; then
                head -c $((size * i / 41)) "$source.jpg" >damaged.jpg
            else
                cp "$source.jpg" damaged.jpg
                at=$((start + (size - 2 - start) * i / 41))
                byte=$(od -An -tu1 -j "$at" -N1 damaged.jpg | tr -d ' ')
                printf "\\$(printf '%03o' $((byte ^ 0x5A)))" |
                    dd of=damaged.jpg bs=1 seek="$at" conv=notrunc status=none
            fi
            line=$(read_all damaged.jpg)
            echo "$line" >>results.txt
            case "$line" in
            crashed* | hung*)
                echo "pixmoira-batch ${line%% *} on $source $damage $i" >&2
                failures=$((failures + 1))
                ;;
            esac
        done
        printf '%-12s %-8s %5d  %-36s %-36s %s\n' "$source" "$damage" 40 \
            "$(cut -d' ' -f1 results.txt | tally)" "$(cut -d' ' -f2 results.txt | tally)" \
            "$(cut -d' ' -f3 results.txt | tally)"
    done
done
[ "$failures" -eq 0 ]
