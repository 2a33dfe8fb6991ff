#!/usr/bin/env bash
# desktop-window.sh SORTILEX: the real window on a desktop with a window manager (openbox under
# Xvfb), driven with xdotool:
#   - with a menu open, moving the pointer highlights items and opens a sub-popup;
#   - the window manager's Alt+drag moves the window, and the Alt release leaves the bar closed;
#   - a drag from the system-menu box opens the system menu and moves nothing;
#   - dragging the caption bar moves the window, and a click on it (press and release together)
#     leaves it where it is;
#   - the first click on the window while another program's window is active goes through;
#   - Ctrl+P into a Pictures folder of a long path shows the whole path in a box that grows
#     wider, on the screen;
#   - a second copy brings the minimised window back to the front and ends with 0;
#   - a draw entered with the keyboard alone, on a French (AZERTY) keymap, is saved and shown,
#     the digits shown as they are typed and the save named in the window's title;
#   - Alt+F4 on an entry not saved asks first; Alt+F4 again, and on the main window, ends the
#     program with 0;
#   - a start whose data folder cannot be used shows why in a message box, then ends with 1.
# After each step the window must equal, pixel for pixel, the headless program's screenshot of
# the same input.
set -u
sortilex="$1"

source "$(dirname "$0")/xvfb.sh"
need_tools "xvfb xauth xdotool x11-utils imagemagick openbox x11-xkb-utils" Xvfb xdotool xwininfo xev import compare \
  openbox setxkbmap
start_xvfb 1024 768   # room to move the window about

# openbox with its default configuration (Alt+drag moves a window, Alt+F4 closes it), none of
# the user's.
export HOME="$work/home" XDG_CONFIG_HOME="$work/home/.config" XDG_RUNTIME_DIR="$work/run"
mkdir -p "$HOME"
mkdir -m 0700 "$XDG_RUNTIME_DIR"
openbox --sm-disable >"$work/openbox.log" 2>&1 &
wm_pid=$!
sleep 1
kill -0 "$wm_pid" 2>/dev/null || fail "openbox did not start: $(cat "$work/openbox.log")"

clock=10:00:00.00
sub_item_x=215   # inside the sub-popup beside the first row of "Number to Test", on its item "5"

cat >"$work/script" <<SCRIPT
mouse-down 4 -31
move 54 19
mouse-up 54 19
screenshot $work/expected-system-menu.png
key Escape
press 1001
click 10 -10
move 10 10
move $sub_item_x 82
screenshot $work/expected-hover.png
key Escape
key Escape
key Escape
screenshot $work/expected-closed.png
click 528 414
screenshot $work/expected-main.png
click 140 312
screenshot $work/expected-first-click.png
click 528 414
SCRIPT
"$sortilex" --headless --script "$work/script" --data-dir "$work/headless-data" --clock "$clock" \
  || fail "the headless run failed"

# Keyboard only: the next draw's entry opened with Tab and Space, six numbers typed, each with
# Enter, Tab to "Save New Data and Exit", Space.
# The digits are typed on a French keymap, where they are the shifted top row.
keyboard_keys=(Tab Tab Tab Tab Tab Tab Tab Tab Tab space   # "Enter New or Change Old Data"
               Tab Tab Tab Tab Tab space                   # "One Draw Ahead": the next draw
               Tab Tab Tab space                           # open the entry
               5 Return 1 2 Return 1 9 Return 2 7 Return 3 3 Return 4)
keyboard_rest=(8 Return
               Tab space)                                  # "Save New Data and Exit"
{
  for key in "${keyboard_keys[@]}"; do echo "key $key"; done
  echo "screenshot $work/expected-typing.png"
  for key in "${keyboard_rest[@]}"; do echo "key $key"; done
  echo "state"
  echo "screenshot $work/expected-keyboard.png"
} >"$work/keyboard-script"
"$sortilex" --headless --script "$work/keyboard-script" --data-dir "$work/keyboard-data" --clock "$clock" \
  >"$work/keyboard.out" || fail "the headless keyboard run failed"
grep -q "drawTotal=454 archiveDrawCount=454" "$work/keyboard.out" \
  || fail "the keyboard entry saved no draw: $(cat "$work/keyboard.out")"

"$sortilex" --scale 1 --data-dir "$work/data" --clock "$clock" >"$work/app.out" 2>"$work/app.err" &
app_pid=$!
# The title on the desktop says which game is shown and the date of its newest draw.
title='^Sortilex - Florida Lotto 6/49 - newest draw 1997-01-04$'
window="$(xdotool search --sync --name "$title" | head -1)"
[ -n "$window" ] || fail "no window"

position() {
  xdotool getwindowgeometry "$window" | sed -n 's/.*Position: \([0-9]*\),\([0-9]*\).*/\1 \2/p'
}

expect_window() { expect_image "$window" "$1"; }

# Waits until the window stands at x y.
expect_position() {
  local step="$1" want="$2 $3"
  for _ in $(seq 25); do
    [ "$(position)" = "$want" ] && return 0
    sleep 0.2
  done
  fail "$step: the window is at $(position), not at $want"
}

# Pointer at client point (x, y) of the window standing at (0, 0): inside the border, below
# caption and menu bar.
point() { echo $(( $1 + 1 )) $(( $2 + 39 )); }

expect_position start 0 0

# A drag from the main window's system-menu box opens the system menu and moves nothing.
xdotool mousemove $(point 4 -31) mousedown 1
sleep 0.2
xdotool mousemove $(point 54 19)
sleep 0.2
xdotool mouseup 1
expect_window system-menu
expect_position system-box 0 0
xdotool key Escape

# "Regression Analyses" (button 1001 at 30 295, 229 by 35).
xdotool mousemove $(point 140 312) click 1
sleep 0.5
xdotool mousemove $(point 10 -10) click 1   # "Number to Test"
sleep 0.3
xdotool mousemove $(point 10 10)            # over its first row: the sub-popup opens
sleep 0.3
xdotool mousemove $(point "$sub_item_x" 82)  # down the sub-popup to "5"
expect_window hover
xdotool key Escape key Escape key Escape
expect_window closed

# The window manager's Alt+drag moves the window; the Alt release opens nothing.
xdotool mousemove 300 200 keydown alt
sleep 0.2
xdotool mousedown 1
sleep 0.2
xdotool mousemove 350 250
sleep 0.2
xdotool mousemove 400 300
sleep 0.2
xdotool mouseup 1
sleep 0.2
xdotool keyup alt
expect_position alt-drag 100 100
sleep 0.5
expect_window closed

# Dragging the caption bar moves the window back.
xdotool mousemove 400 108 mousedown 1
sleep 0.2
xdotool mousemove 350 58
sleep 0.2
xdotool mousemove 300 8
sleep 0.2
xdotool mouseup 1
expect_position caption-drag 0 0
expect_window closed

# A click on the caption, press and release together as a touchpad's tap sends them: the window
# stays where it is when the pointer moves on.
xdotool mousemove 300 8 click 1
sleep 0.3
xdotool mousemove 500 300
sleep 0.3
xdotool mousemove 550 350
sleep 0.5
expect_position caption-tap 0 0
expect_window closed

# Back in the main window ("Exit"), minimised, then a second copy on the same data folder:
# the first comes back to the front.
xdotool mousemove $(point 528 414) click 1
expect_window main

# Another program's window is active: the first click on a button of ours opens its view.
xev -geometry 200x100+700+600 >/dev/null 2>&1 &
xev_pid=$!
other="$(xdotool search --sync --name '^Event Tester$' | head -1)"
xdotool windowactivate --sync "$other"
sleep 0.3
[ "$(xdotool getactivewindow)" = "$other" ] || fail "the other window did not become active"
xdotool mousemove $(point 140 312) click 1
expect_window first-click
kill "$xev_pid" 2>/dev/null
wait "$xev_pid" 2>/dev/null
xdotool mousemove $(point 528 414) click 1
expect_window main

# Ctrl+P into a Pictures folder whose path is longer than a line of the message box.
pictures="$HOME/Pictures/a folder of pictures whose name is longer than one line of a message box/and-a-second-level-folder"
mkdir -p "$pictures" "$XDG_CONFIG_HOME"
echo "XDG_PICTURES_DIR=\"$pictures\"" >"$XDG_CONFIG_HOME/user-dirs.dirs"
xdotool key ctrl+p
saved=""
for _ in $(seq 25); do
  saved="$(ls "$pictures")"
  [ -n "$saved" ] && break
  sleep 0.2
done
[ -n "$saved" ] || fail "Ctrl+P saved no picture in $pictures"
sleep 0.5
import -window "$window" "$work/actual-long-path.png"
# The box: the widest run of its white client area on a row, which the default box (220 dialog
# units, 385 pixels) would not reach, and the box on the screen (no row of it cut at the edges).
box_width="$(convert "$work/actual-long-path.png" -fill black +opaque white -fill white -opaque white \
  -morphology Erode Disk:1 -format '%@' info: | sed 's/x.*//')"
[ "$box_width" -gt 385 ] || fail "the box of a long path did not grow wider ($box_width pixels)"
[ "$box_width" -lt 640 ] || fail "the box of a long path runs off the screen ($box_width pixels)"
xdotool key Return
expect_window main
rm -f "$XDG_CONFIG_HOME/user-dirs.dirs"

xdotool mousemove 632 9 click 1
for _ in $(seq 25); do
  [ -z "$(xdotool search --onlyvisible --name "$title")" ] && break
  sleep 0.2
done
[ -z "$(xdotool search --onlyvisible --name "$title")" ] || fail "the minimise box left the window on the screen"
"$sortilex" --data-dir "$work/data" 2>"$work/second.err" </dev/null || fail "the second copy ended with $?"
grep -q "asked to come to the front" "$work/second.err" || fail "the second copy said: $(cat "$work/second.err")"
for _ in $(seq 25); do
  [ -n "$(xdotool search --onlyvisible --name "$title")" ] && break
  sleep 0.2
done
[ -n "$(xdotool search --onlyvisible --name "$title")" ] || fail "the second copy did not bring the window back"
expect_window main

# (Some X servers, Debian 12's Xvfb among them, take the keymap without using it: then the keys
# are typed on the keymap there is, and SdlDisplayTest alone checks the shifted digits.)
setxkbmap -layout fr || fail "setxkbmap cannot set the French keymap"
if ! xkbcomp "$DISPLAY" - 2>/dev/null | grep -A1 'key <AE05>' | grep -q parenleft; then
  echo "NOTE: the X server did not take the French keymap; the digits are typed on its own"
fi
for key in "${keyboard_keys[@]}"; do
  xdotool key "$key"
  sleep 0.05
done
expect_window typing
for key in "${keyboard_rest[@]}"; do
  xdotool key "$key"
  sleep 0.05
done
expect_window keyboard
"$sortilex" export --data-dir "$work/data" | tail -1 | grep -q " 5 12 19 27 33 48$" \
  || fail "the draw typed in the real window is not in its archive"
xdotool getwindowname "$window" | grep -q "^Sortilex - Florida Lotto 6/49 - newest draw [0-9-]*: the draw of .* is saved$" \
  || fail "the window's title does not say the draw is saved: $(xdotool getwindowname "$window")"
setxkbmap -layout us

# An entry not saved: Alt+F4 says so and the program goes on; Alt+F4 again ends it.
# (Each step given time to be taken on a loaded machine: an Alt+F4 that came before the entry
# opened would rightly end the program.)
xdotool mousemove $(point 235 330) click 1   # "1 Draw Ahead" of the selector
sleep 1
xdotool mousemove $(point 473 340) click 1   # "Enter/Change Data"
sleep 1.5
xdotool key 7 Return                         # 7 chosen
sleep 1
xdotool key alt+F4
sleep 1
kill -0 "$app_pid" 2>/dev/null || fail "Alt+F4 ended the program over an entry not saved"
xdotool key alt+F4
wait_for_end "a second Alt+F4"
[ "$status" -eq 0 ] || fail "sortilex ended with exit code $status: $(cat "$work/app.err")"
"$sortilex" --data-dir "$work/data" --scale 1 --clock "$clock" >>"$work/app.out" 2>>"$work/app.err" &
app_pid=$!
window="$(xdotool search --sync --name '^Sortilex - Florida Lotto 6/49 - newest draw [0-9-]*$' | head -1)"
[ -n "$window" ] || fail "no window the second time"
sleep 0.5

xdotool key alt+F4
wait_for_end Alt+F4
[ "$status" -eq 0 ] || fail "sortilex ended with exit code $status: $(cat "$work/app.err")"

# A data folder that is a file: the reason in a message box, which waits for its OK.
echo "not a folder" >"$work/file"
"$sortilex" --data-dir "$work/file" >"$work/box.out" 2>"$work/box.err" &
app_pid=$!
# (Its title is a UTF8_STRING, which xdotool's search does not read: xwininfo finds it.)
box=""
for _ in $(seq 50); do
  box="$(xwininfo -root -tree | sed -n 's/^ *\(0x[0-9a-f]*\) "Sortilex": .*/\1/p' | head -1)"
  [ -n "$box" ] && break
  kill -0 "$app_pid" 2>/dev/null || break
  sleep 0.2
done
[ -n "$box" ] || fail "no message box: $(cat "$work/box.err")"
kill -0 "$app_pid" 2>/dev/null || fail "the program did not wait for the message box"
xdotool windowfocus --sync "$box"
xdotool key Return
wait_for_end "the message box's OK"
[ "$status" -eq 1 ] || fail "the unusable data folder ended with $status, not 1"
grep -q "$work/file" "$work/box.err" || fail "standard error does not name the folder: $(cat "$work/box.err")"
echo "PASSED: hover, Alt+drag, caption drag and tap, system box, first click, long path, raise, keyboard entry" \
  "on AZERTY, Alt+F4 over an entry and message box"
