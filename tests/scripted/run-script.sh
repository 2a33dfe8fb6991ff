#!/usr/bin/env bash
# run-script.sh SORTILEX NAME.script: runs the script headless on a fresh data folder with a fixed
# clock and compares what it prints and its exit code with NAME.expected[-err|-code]. The six
# numbers of the random set, which the time of day decides, are left out of the comparison (the
# field itself stays). See README.md.
set -u
sortilex="$1"
script="$2"
base="${script%.script}"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

"$sortilex" --headless --script "$script" --data-dir "$work/data" --clock 12:00:00.00 \
  >"$work/out" 2>"$work/err"
code=$?
expected_code=0
[ -f "$base.expected-code" ] && expected_code="$(cat "$base.expected-code")"
# The state line's random set, six numbers, masked.
mask() { sed -E 's/(^| )randomSet=[0-9]{1,2}(,[0-9]{1,2}){5}( |$)/\1randomSet=(six numbers)\3/' "$1"; }
status=0
if ! diff -u --label "$base.expected" --label "what it printed" <(mask "$base.expected") <(mask "$work/out"); then
  echo "FAILED: standard output differs"
  status=1
fi
if [ -f "$base.expected-err" ]; then
  diff -u "$base.expected-err" "$work/err" || { echo "FAILED: standard error differs"; status=1; }
elif [ -s "$work/err" ]; then
  echo "FAILED: unexpected standard error:"
  cat "$work/err"
  status=1
fi
if [ "$code" != "$expected_code" ]; then
  echo "FAILED: exit code $code, expected $expected_code"
  status=1
fi
exit $status
