#!/usr/bin/env bash
# run-pictures.sh SORTILEX [--remake]: runs pictures.script headless on a fresh data folder with a
# fixed clock, then compares the SHA-256 of every screenshot's pixels (decoded, so that the PNG
# encoder's version does not matter) and of the paint trace with pictures.expected. With --remake
# it writes pictures.expected instead. On a difference the pictures are kept and their folder named.
set -u
sortilex="$1"
here="$(cd "$(dirname "$0")" && pwd)"
work="$(mktemp -d)"
cd "$work"
"$sortilex" --headless --script "$here/pictures.script" --data-dir "$work/data" --clock 12:00:00.00 \
  >trace.txt 2>err.txt
code=$?
if [ "$code" != 0 ] || [ -s err.txt ]; then
  echo "FAILED: the script ended with exit code $code:"; cat err.txt; exit 1
fi
{
  echo "trace $(sha256sum <trace.txt | cut -d' ' -f1)"
  for picture in $(grep -o '^screenshot .*' "$here/pictures.script" | cut -d' ' -f2); do
    echo "${picture%.png} $(convert "png:$picture" rgb:- | sha256sum | cut -d' ' -f1)"
  done
} >hashes.txt
if [ "${2:-}" = --remake ]; then
  cp hashes.txt "$here/pictures.expected"
  rm -rf "$work"
  exit 0
fi
if ! diff -u --label pictures.expected --label "what it drew" "$here/pictures.expected" hashes.txt; then
  echo "FAILED: pictures or trace differ; they are kept in $work"
  exit 1
fi
rm -rf "$work"
