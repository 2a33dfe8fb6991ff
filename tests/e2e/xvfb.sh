# Sourced by the real-window tests: start_xvfb WIDTH HEIGHT starts Xvfb on the first free display
# from :99 on, with its log in $work, and exports DISPLAY; xvfb_pid is its process.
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
