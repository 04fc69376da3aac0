#!/usr/bin/env bash
# Runs the README's GNU parallel command for an archive over several machines on this machine's
# own job slots, then again after a lost machine, as the README tells.
# Usage: parallel_readme_test.sh PIXMOIRA_BATCH README
set -euo pipefail
batch=$(realpath "$1")
readme=$2
command -v parallel >/dev/null || { echo "GNU parallel is not installed" >&2; exit 1; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export PATH="$(dirname "$batch"):$PATH"

# The README's command, with this machine's two job slots for the machines and the test's
# folders for the archive and the output.
readmeCommand=$(sed -n '/^    cd \/srv\/photos$/,/--out-dir \/srv\/out/p' "$readme")
[ -n "$readmeCommand" ] || { echo "the README has no parallel command" >&2; exit 1; }
readmeCommand=${readmeCommand//\/srv\/photos/$work/photos}
readmeCommand=${readmeCommand//\/srv\/out/$work/out}
readmeCommand=${readmeCommand//1\/alpha,1\/beta,1\/:/2\/:}
[[ $readmeCommand == *"--sshlogin 2/:"* ]] || { echo "no --sshlogin to replace" >&2; exit 1; }

# A 2 x 1 24-bit BMP, then a JPEG made from it by the tool's one-file form.
mkdir -p "$work/photos/2023/summer" "$work/photos/2024"
printf 'BM\x3e\0\0\0\0\0\0\0\x36\0\0\0\x28\0\0\0\x02\0\0\0\x01\0\0\0\x01\0\x18\0\0\0\0\0\x08\0\0\0\x13\x0b\0\0\x13\x0b\0\0\0\0\0\0\0\0\0\0\x0a\x14\x1e\x28\x32\x3c\0\0' \
    >"$work/seed.bmp"
inputs=()
for i in $(seq 1 30); do
    folder=$work/photos/$([ $((i % 3)) -eq 0 ] && echo 2024 || echo 2023/summer)
    if [ $((i % 2)) -eq 0 ]; then
        pixmoira-batch "$work/seed.bmp" "$folder/picture $i.jpg"
        inputs+=("${folder#"$work/photos/"}/picture $i.jpg")
    else
        cp "$work/seed.bmp" "$folder/picture $i.bmp"
        inputs+=("${folder#"$work/photos/"}/picture $i.bmp")
    fi
done
echo "not a picture" >"$work/photos/2024/notes.txt"

check_all_written() {
    for input in "${inputs[@]}"; do
        [ -s "$work/out/$input" ] || { echo "missing: out/$input" >&2; exit 1; }
    done
    written=$(find "$work/out" -type f | wc -l)
    [ "$written" -eq ${#inputs[@]} ] || { echo "$written outputs for ${#inputs[@]} inputs" >&2; exit 1; }
}

bash -c "$readmeCommand" 2>"$work/first.log" || { cat "$work/first.log" >&2; exit 1; }
check_all_written

# A lost machine: some outputs never written, and one older than an input changed since.
rm "$work/out/2023/summer/picture 1.bmp" "$work/out/2024/picture 6.jpg"
touch -d '1 hour ago' "$work/out/2024/picture 3.bmp"
kept=$(stat -c %y "$work/out/2023/summer/picture 2.jpg")
bash -c "$readmeCommand" 2>"$work/again.log" || { cat "$work/again.log" >&2; exit 1; }
check_all_written
done=$(grep -o '完了 [0-9]*' "$work/again.log" | awk '{ sum += $2 } END { print sum }')
[ "$done" -eq 3 ] || { echo "the re-run did $done files, not 3" >&2; cat "$work/again.log" >&2; exit 1; }
[ "$(stat -c %y "$work/out/2023/summer/picture 2.jpg")" = "$kept" ] ||
    { echo "an up-to-date output was written again" >&2; exit 1; }
echo "the README's parallel command wrote ${#inputs[@]} outputs and picked up after a lost machine"
