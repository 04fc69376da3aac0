#!/usr/bin/env bash
# Does what the README tells a newcomer, on this clone: its run command answers --version and
# keeps the window open on the offscreen platform, every program path it names exists after that
# build, and its one-file batch examples run as written. Exits non-zero on the first that fails.
set -euo pipefail
cd "$(dirname "$0")/.."
fail() {
    echo "readme-check: $*" >&2
    exit 1
}

# The build's progress comes first; the version is the last line.
version=$(./scripts/run.sh --version | tail -n 1) || fail "./scripts/run.sh --version ended with status $?"
expected="Pixmoira $(sed -n 's/^project(Pixmoira VERSION \([0-9.]*\) .*/\1/p' CMakeLists.txt)"
[ "$version" = "$expected" ] || fail "./scripts/run.sh --version printed '$version', not '$expected'"

# The window must still be running when the time is up (timeout's status 124), not have ended.
status=0
QT_QPA_PLATFORM=offscreen timeout 5 ./scripts/run.sh >window.log 2>&1 || status=$?
[ "$status" -eq 124 ] || { cat window.log >&2; fail "the window ended with status $status within 5 s"; }
rm -f window.log

# Every path under build/release/ the README names: the programs exist, the settings file is
# beside the window program.
mapfile -t paths < <(grep -o 'build/release/[A-Za-z0-9._/-]*[A-Za-z0-9]' README.md | sort -u)
[ ${#paths[@]} -gt 0 ] || fail "the README names no path under build/release/"
for path in "${paths[@]}"; do
    case $path in
    *.ini) [ -x "$(dirname "$path")/pixmoira" ] || fail "$path is not beside the program" ;;
    build/release/*/*) ;; # a folder of the build, not a program
    *) [ -x "$path" ] || [ -d "$path" ] || fail "the README names $path, which the build does not make" ;;
    esac
done

# The batch tool's one-file examples, as the README writes them.
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
build/release/pixmoira-batch --help >/dev/null || fail "pixmoira-batch --help ended with status $?"
printf 'BM\x3e\0\0\0\0\0\0\0\x36\0\0\0\x28\0\0\0\x02\0\0\0\x01\0\0\0\x01\0\x18\0\0\0\0\0\x08\0\0\0\x13\x0b\0\0\x13\x0b\0\0\0\0\0\0\0\0\0\0\x0a\x14\x1e\x28\x32\x3c\0\0' \
    >"$work/in.bmp"
build/release/pixmoira-batch --effect invert --percent 200,100 --quality 80 "$work/in.bmp" "$work/out.jpg" ||
    fail "the one-file batch example ended with status $?"
build/release/pixmoira-batch --effect mirror-lr --out-dir "$work/out" "$work/in.bmp" ||
    fail "the many-files batch example ended with status $?"
[ -s "$work/out.jpg" ] && [ -n "$(find "$work/out" -name in.bmp)" ] || fail "a batch example wrote nothing"
echo "readme-check: the README's run command and program paths work"
