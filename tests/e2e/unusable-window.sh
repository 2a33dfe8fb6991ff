#!/usr/bin/env bash
# unusable-window.sh SORTILEX: the real window on a data folder whose archive.bin cannot be used (a
# folder in its place) shows why in a message box and waits; once the box is closed with Return,
# the program ends with exit code 1, the folder untouched and the reason on standard error.
set -u
sortilex="$1"

source "$(dirname "$0")/xvfb.sh"
need_tools "xvfb xauth xdotool" Xvfb xdotool
start_xvfb 640 480

mkdir -p "$work/data/archive.bin/inside"
"$sortilex" --scale 1 --data-dir "$work/data" >"$work/app.out" 2>"$work/app.err" &
app_pid=$!

xdotool search --sync --onlyvisible --name '^Sortilex$' >/dev/null 2>&1 &
search_pid=$!
for _ in $(seq 100); do
  kill -0 "$search_pid" 2>/dev/null || break
  kill -0 "$app_pid" 2>/dev/null || fail "sortilex ended before showing why: $(cat "$work/app.err")"
  sleep 0.1
done
kill "$search_pid" 2>/dev/null
# The message box holds the program until it is closed.
sleep 1
kill -0 "$app_pid" 2>/dev/null || fail "sortilex ended without waiting for its message box: $(cat "$work/app.err")"
xdotool search --name '^Sortilex$' windowfocus --sync 2>/dev/null
xdotool key Return

wait_for_end "its message box was closed"
[ "$status" -eq 1 ] || fail "sortilex ended with exit code $status, not 1: $(cat "$work/app.err")"
grep -q "archive.bin: it is not a regular file" "$work/app.err" || fail "the reason was not told: $(cat "$work/app.err")"
[ -d "$work/data/archive.bin/inside" ] || fail "the folder in place of archive.bin was changed"
[ "$(ls "$work/data")" = "$(printf 'archive.bin\nsortilex.lock')" ] || fail "the data folder changed: $(ls "$work/data")"
echo "PASSED: the message box, then exit code 1, the folder untouched"
