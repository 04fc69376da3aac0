#!/usr/bin/env bash
# Whole-process comparison of pixmoira-batch with libvips and ImageMagick on a 24-megapixel
# picture: invert, rotate 90 and mirror, JPEG to JPEG (quality 90) and BMP to BMP (24 bits),
# each set side by side in one hyperfine run; then the peak resident memory of a per-pixel
# JPEG chain against libvips. Installs the peers from Debian where missing, with sudo when not
# root. Prints markdown tables; the pictures live in a temporary folder removed at the end.
set -euo pipefail
cd "$(dirname "$0")/.."
runs=${RUNS:-5}

# shellcheck source=peer-bench-setup.sh
source scripts/peer-bench-setup.sh
magick=/usr/bin/convert # Debian's ImageMagick 6, named in full

# A photograph-like 6000 x 4000 picture.
photo_field 6000 4000 400
vips copy picture.v in.jpg[Q=90]
vips copy picture.v in.bmp
rm -f ./*.v

# name, pixmoira effect, vips command line (IN and OUT stand for the files), ImageMagick option
operations=(
    "invert|invert|invert IN OUT|-negate"
    "rotate 90|rotate90|rot IN OUT d90|-rotate 90"
    "mirror|mirror-lr|flip IN OUT horizontal|-flop"
)

# Mean wall time and mean processor time (user + system) of a command, in milliseconds.
wall_ms() { awk -F, -v name="$2" '$1 == name { printf "%.0f", $2 * 1000 }' "$1"; }
cpu_ms() { awk -F, -v name="$2" '$1 == name { printf "%.0f", ($5 + $6) * 1000 }' "$1"; }

echo "Mean wall time over $runs runs (processor time, user + system, in brackets); the ratios"
echo "are the peer's time over pixmoira-batch's, wall (processor)."
echo
echo "| operation | kind | pixmoira-batch | vips | convert | vips ÷ pixmoira | convert ÷ pixmoira |"
echo "|---|---|---:|---:|---:|---:|---:|"
for kind in jpg bmp; do
    quality=""
    vipsOut="out.$kind"
    if [ "$kind" = jpg ]; then
        quality="-quality 90"
        vipsOut="'out.jpg[Q=90]'"
    fi
    for operation in "${operations[@]}"; do
        IFS='|' read -r name effect vipsOperation magickOption <<<"$operation"
        vipsCommand=${vipsOperation//IN/in.$kind}
        vipsCommand="vips ${vipsCommand//OUT/$vipsOut}"
        hyperfine --style none --warmup 1 --runs "$runs" --export-csv result.csv \
            -n pixmoira "$batch --effect $effect in.$kind out.$kind" \
            -n vips "$vipsCommand" \
            -n convert "$magick in.$kind $magickOption $quality out.$kind" \
            >/dev/null 2>hyperfine.log || { cat hyperfine.log >&2; exit 1; }
        awk -v n="$name" -v k="$kind" \
            -v o="$(wall_ms result.csv pixmoira)" -v oc="$(cpu_ms result.csv pixmoira)" \
            -v v="$(wall_ms result.csv vips)" -v vc="$(cpu_ms result.csv vips)" \
            -v c="$(wall_ms result.csv convert)" -v cc="$(cpu_ms result.csv convert)" 'BEGIN {
            printf "| %s | %s→%s | %d ms (%d) | %d ms (%d) | %d ms (%d) | %.2fx (%.2fx) | %.1fx (%.1fx) |\n",
                   n, toupper(k), toupper(k), o, oc, v, vc, c, cc, v / o, vc / oc, c / o, cc / oc }'
    done
done

peak_kb() { /usr/bin/time -f %M "$@" 2>&1 >/dev/null | tail -1; }
echo
echo "| peak resident memory, JPEG→JPEG | |"
echo "|---|---:|"
echo "| pixmoira-batch invert, exchange-rgb, add-red:10 | $(($(peak_kb "$batch" --effect invert --effect exchange-rgb --effect add-red:10 in.jpg out.jpg) / 1024)) MB |"
echo "| vips invert | $(($(peak_kb vips invert in.jpg 'out.jpg[Q=90]') / 1024)) MB |"
