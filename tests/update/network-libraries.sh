#!/usr/bin/env bash
# network-libraries.sh SORTILEX FETCH-CHECK: only a download loads the network library. A start of
# the window, the headless run, export, import and report map no libcurl nor the TLS and protocol
# libraries it brings; a download through the module does load them (so the check can see
# them); and a program whose download module is missing says so.
set -euo pipefail
bin="$1"
check="$2"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
printf "06/01/24 1-2-3-4-5-6\n" > "$work/draws.txt"

loaded() {  # the libraries the dynamic loader loads for one run
  LD_DEBUG=libs "$@" 2>&1 >/dev/null | grep -o 'calling init: [^ ]*' || true
}
fail() { echo "$*" >&2; exit 1; }
network='libcurl|libssl|libgnutls|libnghttp2|libssh|librtmp|libldap|libpsl|libgssapi'

for run in "--headless --data-dir $work/d1" "export --data-dir $work/d2" "import $work/draws.txt --data-dir $work/d3" \
           "report overdue --csv --data-dir $work/d4"; do
  # shellcheck disable=SC2086
  libs="$(loaded "$bin" $run </dev/null)"
  grep -q 'libc\.so' <<<"$libs" || fail "LD_DEBUG shows no library at all for sortilex $run"
  if grep -Eq "$network" <<<"$libs"; then fail "sortilex $run loads a network library: $libs"; fi
done

# A window is wanted (SDL is told to use a video driver that does not exist, so none opens): SDL
# loads, the network library does not.
libs="$(SDL_VIDEODRIVER=no-such-driver loaded "$bin" --data-dir "$work/d5")"
grep -q 'libSDL2' <<<"$libs" || fail "a windowed run did not load SDL: $libs"
if grep -Eq "$network" <<<"$libs"; then fail "a windowed run loads a network library: $libs"; fi

# A download loads libcurl (through the module). The address is refused before any connection:
# the check sends nothing anywhere.
libs="$(loaded "$check" "ftp://127.0.0.1/l6.pdf")"
grep -q 'libcurl' <<<"$libs" || fail "a download did not load libcurl: $libs"

# Without the module beside it, a download says what is missing.
cp "$check" "$work/sortilex-fetch-check"
if "$work/sortilex-fetch-check" "ftp://127.0.0.1/l6.pdf" 2>"$work/err"; then fail "a download without the module succeeded"; fi
grep -q "^Cannot load the download module .*/lib/sortilex/sortilex-fetch.so: " "$work/err" ||
  fail "unclear message without the download module: $(cat "$work/err")"
