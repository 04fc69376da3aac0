#!/usr/bin/env bash
# The command line answers on the terminal where no window system is reachable.
# Usage: no_display_test.sh PROGRAM
set -u
program=$1
failed=0

# run LOCALE ARGUMENTS...: the program with no display and no platform chosen.
run() {
    local locale=$1
    shift
    env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM -u LC_ALL -u LC_MESSAGES \
        LANG="$locale" "$program" "$@"
}
# expect STATUS WANTED_TEXT LOCALE ARGUMENTS...
expect() {
    local status=$1 wanted=$2
    shift 2
    local output
    output=$(run "$@" 2>&1)
    local got=$?
    if [ "$got" -ne "$status" ] || ! grep -qF -- "$wanted" <<<"$output"; then
        echo "pixmoira ${*:2} (LANG=$1): status $got, wanted $status and \"$wanted\"; said:"
        echo "$output"
        failed=1
    fi
}

expect 2 "unknown option '--bogus'" C.UTF-8 --bogus
expect 2 "不明なオプション '--bogus' です。" ja_JP.UTF-8 --bogus
expect 0 "Usage: pixmoira [options] [files...]" C.UTF-8 --help
expect 0 "使い方: pixmoira [オプション] [ファイル...]" ja_JP.UTF-8 --help
expect 0 "Pixmoira " C.UTF-8 --version
exit $failed
