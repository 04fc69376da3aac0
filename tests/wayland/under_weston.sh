#!/usr/bin/env bash
# Runs a program on a headless Wayland compositor (weston), as in a Wayland desktop session.
# Usage: under_weston.sh PROGRAM [ARGUMENTS...]
# Exits 77 (skipped), saying why, when the compositor cannot start.
set -u
command -v weston >/dev/null || { echo "skipped: weston is not installed"; exit 77; }

# A CI machine has no login session: the runtime folder a session would have is made here.
runtime=$(mktemp -d "${TMPDIR:-/tmp}/pixmoira-wayland.XXXXXX")
chmod 700 "$runtime"
weston_pid=
cleanup() {
    [ -n "$weston_pid" ] && kill "$weston_pid" 2>/dev/null && wait "$weston_pid" 2>/dev/null
    rm -rf "$runtime"
}
trap cleanup EXIT

socket=pixmoira-test
XDG_RUNTIME_DIR=$runtime weston --backend=headless-backend.so --socket="$socket" \
    --idle-time=0 --width=1280 --height=800 >"$runtime/weston.log" 2>&1 &
weston_pid=$!
for _ in $(seq 100); do
    [ -S "$runtime/$socket" ] && break
    kill -0 "$weston_pid" 2>/dev/null || break
    sleep 0.1
done
if [ ! -S "$runtime/$socket" ]; then
    echo "skipped: weston's headless back end did not start:"
    tail -n 5 "$runtime/weston.log"
    exit 77
fi

env -u DISPLAY XDG_RUNTIME_DIR="$runtime" WAYLAND_DISPLAY="$socket" QT_QPA_PLATFORM=wayland "$@"
