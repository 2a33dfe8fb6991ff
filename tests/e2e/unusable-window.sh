#!/usr/bin/env bash
# unusable-window.sh SORTILEX: the real window on a data folder whose archive.bin cannot be used (a
# folder in its place) shows why in a message box and waits; once the box is closed with Return,
# the program ends with exit code 1, the folder untouched and the reason on standard error.
set -u
sortilex="$1"

for tool in Xvfb xdotool; do
  if ! command -v "$tool" >/dev/null 2>&1; then
    echo "SKIPPED: $tool is not installed (apt-get install xvfb xauth xdotool)"
    exit 77
  fi
done

work="$(mktemp -d)"
xvfb_pid=""
app_pid=""
cleanup() {
  [ -n "$app_pid" ] && kill "$app_pid" 2>/dev/null
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null
  wait 2>/dev/null
  rm -rf "$work"
}
trap cleanup EXIT

fail() {
  echo "FAILED: $*"
  exit 1
}

source "$(dirname "$0")/xvfb.sh"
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

for _ in $(seq 50); do
  kill -0 "$app_pid" 2>/dev/null || break
  sleep 0.2
done
kill -0 "$app_pid" 2>/dev/null && fail "sortilex is still running after its message box was closed"
wait "$app_pid"
status=$?
app_pid=""
[ "$status" -eq 1 ] || fail "sortilex ended with exit code $status, not 1: $(cat "$work/app.err")"
grep -q "archive.bin: it is not a regular file" "$work/app.err" || fail "the reason was not told: $(cat "$work/app.err")"
[ -d "$work/data/archive.bin/inside" ] || fail "the folder in place of archive.bin was changed"
[ "$(ls "$work/data")" = "$(printf 'archive.bin\nsortilex.lock')" ] || fail "the data folder changed: $(ls "$work/data")"
echo "PASSED: the message box, then exit code 1, the folder untouched"
