#!/usr/bin/env bash
# window-libraries.sh SORTILEX: only the window loads SDL. The headless run, export, import and
# report map no SDL library (nor Poppler, which only the PDF reader's own process links, nor
# libdbus, which only the portal module of the window's file chooser links); a run
# that wants a window does load it (so the check can see one); and a
# program whose window module is missing says so and ends.
set -euo pipefail
bin="$1"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
printf "06/01/24 1-2-3-4-5-6\n" > "$work/draws.txt"

loaded() {  # the libraries the dynamic loader loads for one run
  LD_DEBUG=libs "$@" 2>&1 >/dev/null | grep -o 'calling init: [^ ]*' || true
}
fail() { echo "$*" >&2; exit 1; }

for run in "--headless --data-dir $work/d1" "export --data-dir $work/d2" "import $work/draws.txt --data-dir $work/d3" \
           "report overdue --csv --data-dir $work/d6"; do
  # shellcheck disable=SC2086
  libs="$(loaded "$bin" $run </dev/null)"
  grep -q 'libc\.so' <<<"$libs" || fail "LD_DEBUG shows no library at all for sortilex $run"
  if grep -qi 'sdl' <<<"$libs"; then fail "sortilex $run loads SDL: $libs"; fi
  # Only the portal module, loaded when a window asks the desktop's file chooser, links libdbus.
  if grep -qi 'libdbus' <<<"$libs"; then fail "sortilex $run loads the D-Bus library: $libs"; fi
  # Only the PDF reader, a process of its own, links Poppler.
  if grep -qi 'poppler' <<<"$libs"; then fail "sortilex $run loads Poppler: $libs"; fi
done

# A window is wanted (SDL is told to use a video driver that does not exist, so none opens).
libs="$(SDL_VIDEODRIVER=no-such-driver loaded "$bin" --data-dir "$work/d4")"
grep -q 'libSDL2' <<<"$libs" || fail "a windowed run did not load SDL: $libs"

# Without the module beside it, the program says what is missing.
cp "$bin" "$work/sortilex"
if "$work/sortilex" --data-dir "$work/d5" 2>"$work/err"; then fail "a run without the window module succeeded"; fi
grep -q "cannot open a window: cannot load the window module .*sortilex-window.so" "$work/err" ||
  fail "unclear message without the window module: $(cat "$work/err")"
