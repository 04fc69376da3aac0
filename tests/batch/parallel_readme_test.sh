#!/usr/bin/env bash
# Runs the README's GNU parallel commands for an archive over several machines on this
# machine's own job slots, or with "ssh" through an sshd of the test's own on the loopback
# address: workers killed mid-file, the same command again, then a new recipe.
# Usage: parallel_readme_test.sh PIXMOIRA_BATCH README [ssh]
# Exits 77 (skipped) when the sshd cannot be started.
set -euo pipefail
batch=$(realpath "$1")
readme=$2
through=${3:-local}
command -v parallel >/dev/null || { echo "GNU parallel is not installed" >&2; exit 1; }
work=$(mktemp -d)
sshd=""
trap '[ -z "$sshd" ] || kill "$sshd"; rm -rf "$work"' EXIT
export PATH="$(dirname "$batch"):$PATH"
fail() { echo "$*" >&2; exit 1; }
skip() { echo "skipped: $*" >&2; exit 77; }

# An sshd on 127.0.0.1 that lets this user in with a key of the test's and gives sessions a
# PATH with pixmoira-batch on it; $port is where it listens.
start_sshd() {
    [ -x /usr/sbin/sshd ] || skip "no sshd (Debian openssh-server)"
    [ -d /run/sshd ] || mkdir -p /run/sshd 2>/dev/null || skip "sshd needs /run/sshd"
    mkdir "$work/ssh"
    ssh-keygen -q -t ed25519 -N '' -f "$work/ssh/host"
    ssh-keygen -q -t ed25519 -N '' -f "$work/ssh/client"
    cp "$work/ssh/client.pub" "$work/ssh/authorized_keys"
    for _ in 1 2 3 4 5; do
        port=$((20000 + RANDOM % 30000))
        cat >"$work/ssh/sshd_config" <<CONFIG
ListenAddress 127.0.0.1:$port
HostKey $work/ssh/host
AuthorizedKeysFile $work/ssh/authorized_keys
PidFile none
StrictModes no
UsePAM no
PasswordAuthentication no
KbdInteractiveAuthentication no
PermitRootLogin prohibit-password
SetEnv PATH=$PATH
CONFIG
        /usr/sbin/sshd -D -e -f "$work/ssh/sshd_config" 2>"$work/ssh/sshd.log" &
        sshd=$!
        for _ in $(seq 1 50); do
            ssh $login_options -p "$port" 127.0.0.1 true 2>/dev/null && return 0
            kill -0 "$sshd" 2>/dev/null || break
            sleep 0.1
        done
        kill "$sshd" 2>/dev/null || true
        sshd=""
    done
    cat "$work/ssh/sshd.log" >&2
    skip "the test's sshd did not let the test in"
}
login_options="-i $work/ssh/client -o StrictHostKeyChecking=no -o UserKnownHostsFile=/dev/null -o LogLevel=ERROR -o BatchMode=yes"

# The README's commands, with two job slots of this machine for the machines, the test's
# folders, and batches of 4 files so that there are several.
recipe=$(sed -n '/^    cd \/srv\/photos$/,/^    pixmoira-batch --report/p' "$readme" | sed 's/^    //')
[ -n "$recipe" ] || fail "the README has no parallel command"
for part in '/srv/photos' '/srv/out' '~/machines' '~/invert.joblog' '-n 200 '; do
    [[ $recipe == *"$part"* ]] || fail "the README's command has no $part to replace"
done
recipe=${recipe//\/srv\/photos/$work/photos}
recipe=${recipe//\/srv\/out/$work/out}
recipe=${recipe//\~\//$work/}
recipe=${recipe//-n 200 /-n 4 }
if [ "$through" = ssh ]; then
    start_sshd
    [[ $recipe == *"--ssh 'ssh "* ]] || fail "the README's command has no --ssh to extend"
    recipe=${recipe//--ssh \'ssh /--ssh \'ssh $login_options -p $port }
    echo '2/127.0.0.1' >"$work/machines"
else
    echo '2/:' >"$work/machines"
fi

# 2 x 1 pictures as BMPs and JPEGs, a 72 MB BMP that takes a while, a JPEG that is no picture.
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
perl -e '($w, $h) = (6000, 4000); $n = $w * 3 * $h;
    print pack("A2 V V V V V V v v V V V V V V", "BM", 54 + $n, 0, 54, 40, $w, $h, 1, 24, 0, $n,
               2835, 2835, 0, 0), "\x55" x $n' >"$work/photos/2024/big.bmp"
inputs+=("2024/big.bmp")
echo "not a picture" >"$work/photos/2024/broken.jpg"
echo "not a picture either" >"$work/photos/2024/notes.txt"
journals=$work/out/.pixmoira-batch

check_outputs() {
    for input in "${inputs[@]}"; do
        [ -s "$work/out/$input" ] || fail "missing: out/$input"
    done
    [ "$(stat -c %s "$work/out/2024/big.bmp")" -eq 72000054 ] || fail "a partial big.bmp"
    written=$(find "$work/out" -path "$journals" -prune -o -type f -print | wc -l)
    [ "$written" -eq ${#inputs[@]} ] || fail "$written files in out for ${#inputs[@]} outputs"
}
# The inputs the journals record as done, each once a line.
done_inputs() { cat "$journals"/*.journal | grep -P '\tevent=done\t' | grep -oP '\tinput=\K[^\t]*'; }

# First run: every worker making big.bmp is killed once it has started it, the retries too.
bash -c "$recipe" >"$work/first.out" 2>"$work/first.log" &
runner=$!
killed=()
for _ in $(seq 1 6000); do
    kill -0 "$runner" 2>/dev/null || break
    for journal in $(grep -lP '\tevent=started\tinput=[^\t]*/big\.bmp\t' "$journals"/*.journal 2>/dev/null); do
        pid=$(grep -oP '\tpid=\K[0-9]+' "$journal")
        [[ " ${killed[*]} " == *" $pid "* ]] && continue
        kill -KILL "$pid"
        killed+=("$pid")
        grep -qP '\tevent=done\tinput=[^\t]*/big\.bmp\t' "$journal" &&
            fail "the worker was killed too late: it had finished big.bmp"
    done
    sleep 0.01
done
wait "$runner" && fail "the first run's report passed over what was left"
[ ${#killed[@]} -gt 0 ] || { cat "$work/first.log" >&2; fail "big.bmp was never started"; }
! grep -i 'warning' "$work/first.log" || fail "the recipe printed a warning"
[ -z "$(find "$work/out" -name big.bmp)" ] || fail "big.bmp was written although every try was killed"
grep -qF "中断 $work/photos/2024/big.bmp: 処理中に " "$work/first.out" &&
    grep -qF "開始) が途中で終わりました (マシンの停止か強制終了)" "$work/first.out" ||
    { cat "$work/first.out" >&2; fail "the report does not show the worker killed mid-file"; }

# The same command again completes every file, each made once, and no temporary is left.
bash -c "$recipe" >"$work/again.out" 2>"$work/again.log" &&
    fail "the report passed over the broken file"
check_outputs
[ -z "$(find "$work/out" -name '.*.pixmoira-*')" ] || fail "a temporary file is left"
[ "$(done_inputs | sort | uniq -d)" = "" ] || fail "made twice: $(done_inputs | sort | uniq -d)"
[ "$(done_inputs | sort -u | wc -l)" -eq ${#inputs[@]} ] || fail "not every file was made"
grep -qF "失敗 $work/photos/2024/broken.jpg: ./2024/broken.jpg を読み込めません" "$work/again.out" ||
    { cat "$work/again.out" >&2; fail "the report does not name the broken file and why"; }
grep -qF "合計 $((${#inputs[@]} + 1)): 完了 ${#inputs[@]}、失敗 1、中断 0、未処理 0" "$work/again.out" ||
    { cat "$work/again.out" >&2; fail "the report's totals are wrong"; }

# A new recipe (and so a new joblog) redoes every file.
before=$(done_inputs | wc -l)
bash -c "${recipe//invert/mono24}" >"$work/mono.out" 2>"$work/mono.log" || true
check_outputs
[ "$(($(done_inputs | wc -l) - before))" -eq ${#inputs[@]} ] || fail "the new recipe did not redo every file"
grep -qF "effect mono24; quality 90; kind input; metadata all; version" "$work/mono.out" ||
    { cat "$work/mono.out" >&2; fail "the report does not show the new recipe"; }
echo "the README's commands made ${#inputs[@]} outputs once each after a worker killed mid-file"
