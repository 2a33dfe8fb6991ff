#!/usr/bin/env bash
# real-window.sh SORTILEX [SCALE]: starts Sortilex with the SDL display at SCALE (1 by default)
# under Xvfb, clicks "Frequency Analyses", "Exit" and "Exit Program" with xdotool, and checks after
# each step that the X screen equals, pixel for pixel, the headless program's screenshot of the
# same state with each pixel as a SCALE by SCALE block; then that the program ended with 0.
set -u
sortilex="$1"
scale="${2:-1}"

source "$(dirname "$0")/xvfb.sh"
need_tools "xvfb xauth xdotool imagemagick" Xvfb xdotool import compare convert
start_xvfb "$((640 * scale))" "$((480 * scale))"

clock=10:00:00.00
# Client point (x, y) of a 640 by 480 window at (0, 0): inside the border, below caption and menu.
to_screen_x() { echo $(( ($1 + 1) * scale + scale / 2 )); }
to_screen_y() { echo $(( ($2 + 39) * scale + scale / 2 )); }

# The reference: the headless program through the same clicks.
cat >"$work/script" <<SCRIPT
screenshot $work/expected-0.png
click 110 277
screenshot $work/expected-1.png
click 579 415
screenshot $work/expected-2.png
SCRIPT
"$sortilex" --headless --script "$work/script" --data-dir "$work/headless-data" --clock "$clock" \
  || fail "the headless run failed"

for step in 0 1 2; do
  convert "$work/expected-$step.png" -sample "$((100 * scale))%" "$work/expected-$step.png" \
    || fail "cannot scale the headless screenshot"
done

"$sortilex" --scale "$scale" --data-dir "$work/data" --clock "$clock" >"$work/app.out" 2>"$work/app.err" &
app_pid=$!

expect_screen() { expect_image root "$1"; }

click() {
  xdotool mousemove "$(to_screen_x "$1")" "$(to_screen_y "$1" "$2")" click 1
}

expect_screen 0
click 110 277          # "Frequency Analyses"
expect_screen 1
click 579 415          # "Exit"
expect_screen 2
click 318 294          # "Exit Program"

wait_for_end '"Exit Program"'
[ "$status" -eq 0 ] || fail "sortilex ended with exit code $status: $(cat "$work/app.err")"
echo "PASSED: three screens equal at scale $scale, exit code 0"
