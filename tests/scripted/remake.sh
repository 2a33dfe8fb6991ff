#!/usr/bin/env bash
# remake.sh SORTILEX [NAME.script...]: writes the golden files of the scripts (all of this folder's
# by default) from a run of SORTILEX exactly as run-script.sh runs it: NAME.expected always, and
# NAME.expected-err and NAME.expected-code when the run writes to standard error or does not end
# with 0. Read the changes with git diff before committing them.
set -u
sortilex="$1"
shift
here="$(cd "$(dirname "$0")" && pwd)"
[ $# -gt 0 ] || set -- "$here"/*.script
for script in "$@"; do
  base="${script%.script}"
  work="$(mktemp -d)"
  "$sortilex" --headless --script "$script" --data-dir "$work/data" --clock 12:00:00.00 \
    >"$base.expected" 2>"$work/err"
  code=$?
  rm -f "$base.expected-err" "$base.expected-code"
  [ -s "$work/err" ] && cp "$work/err" "$base.expected-err"
  [ "$code" != 0 ] && echo "$code" >"$base.expected-code"
  rm -rf "$work"
  echo "remade ${base##*/} (exit code $code)"
done
