# Sourced by the real-window tests: need_tools, fail, a work folder removed at the end (the
# program in $app_pid, a window manager in $wm_pid and Xvfb ended first), start_xvfb,
# expect_image and wait_for_end.

# need_tools PACKAGES TOOL...: skips the test (exit code 77) when a tool is missing.
need_tools() {
  local packages="$1" tool
  shift
  for tool in "$@"; do
    if ! command -v "$tool" >/dev/null 2>&1; then
      echo "SKIPPED: $tool is not installed (apt-get install $packages)"
      exit 77
    fi
  done
}

fail() {
  echo "FAILED: $*"
  exit 1
}

work="$(mktemp -d)"
xvfb_pid=""
wm_pid=""
app_pid=""
cleanup() {
  [ -n "$app_pid" ] && kill "$app_pid" 2>/dev/null
  [ -n "$wm_pid" ] && kill "$wm_pid" 2>/dev/null
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null
  wait 2>/dev/null
  rm -rf "$work"
}
trap cleanup EXIT

# start_xvfb WIDTH HEIGHT: Xvfb on the first free display from :99 on, its log in $work; exports
# DISPLAY.
start_xvfb() {
  local width="$1" height="$2" n
  DISPLAY=""
  for n in $(seq 99 199); do
    [ -e "/tmp/.X$n-lock" ] || [ -e "/tmp/.X11-unix/X$n" ] && continue
    Xvfb ":$n" -screen 0 "${width}x${height}x24" -nolisten tcp >"$work/xvfb.log" 2>&1 &
    xvfb_pid=$!
    for _ in $(seq 50); do
      [ -e "/tmp/.X11-unix/X$n" ] && break
      kill -0 "$xvfb_pid" 2>/dev/null || break
      sleep 0.1
    done
    if kill -0 "$xvfb_pid" 2>/dev/null && [ -e "/tmp/.X11-unix/X$n" ]; then
      DISPLAY=":$n"
      break
    fi
    xvfb_pid=""
  done
  [ -n "$DISPLAY" ] || fail "Xvfb did not start: $(cat "$work/xvfb.log")"
  export DISPLAY
  echo "Xvfb on $DISPLAY"
}

# expect_image WINDOW NAME: waits until WINDOW (an X window id, or root) equals, pixel for pixel,
# the headless program's $work/expected-NAME.png (the program paints asynchronously).
expect_image() {
  local window="$1" name="$2" differing="unknown"
  for _ in $(seq 50); do
    if import -window "$window" "$work/actual-$name.png" 2>/dev/null; then
      differing="$(compare -metric AE "$work/actual-$name.png" "$work/expected-$name.png" null: 2>&1)"
      [ "$differing" = "0" ] && return 0
    fi
    kill -0 "$app_pid" 2>/dev/null || fail "$name: sortilex ended early: $(cat "$work/app.err")"
    sleep 0.2
  done
  fail "$name: the real window differs from the headless screenshot in $differing pixels"
}

# wait_for_end WHAT: waits up to 10 seconds for the program in $app_pid to end after WHAT (fails
# when it does not); status is then its exit code.
wait_for_end() {
  for _ in $(seq 50); do
    kill -0 "$app_pid" 2>/dev/null || break
    sleep 0.2
  done
  kill -0 "$app_pid" 2>/dev/null && fail "sortilex is still running after $1"
  wait "$app_pid"
  status=$?
  app_pid=""
}
