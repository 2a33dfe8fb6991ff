#!/usr/bin/env bash
# portal-window.sh SORTILEX STAND-IN: "About > Import Draws..." in the real window asks the
# desktop's file chooser through the portal. A stand-in portal (STAND-IN) on a session bus that
# the test starts with dbus-daemon answers with a file's URI; the window imports that file as a
# drop imports it: the screen equals the headless program's after a drop of the same file, the
# archive holds the draw, and the chooser was asked for one file to import.
set -u
sortilex="$1"
standin="$2"

source "$(dirname "$0")/xvfb.sh"
need_tools "xvfb xauth xdotool imagemagick dbus-daemon" Xvfb xdotool import compare dbus-daemon
start_xvfb 640 480

bus_pid=""
standin_pid=""
trap 'for pid in $standin_pid $bus_pid; do kill "$pid" 2>/dev/null; done; cleanup' EXIT

# A bus of the test's own: anyone may own any name, nothing is activated.
cat >"$work/bus.conf" <<CONF
<!DOCTYPE busconfig PUBLIC "-//freedesktop//DTD D-Bus Bus Configuration 1.0//EN"
 "http://www.freedesktop.org/standards/dbus/1.0/busconfig.dtd">
<busconfig>
  <type>session</type>
  <auth>EXTERNAL</auth>
  <listen>unix:dir=$work</listen>
  <policy context="default">
    <allow send_destination="*" eavesdrop="true"/>
    <allow eavesdrop="true"/>
    <allow own="*"/>
  </policy>
</busconfig>
CONF
dbus-daemon --nofork --nopidfile --config-file="$work/bus.conf" --print-address=1 >"$work/bus.address" 2>/dev/null &
bus_pid=$!
for _ in $(seq 50); do [ -s "$work/bus.address" ] && break; sleep 0.1; done
[ -s "$work/bus.address" ] || fail "dbus-daemon did not start"
DBUS_SESSION_BUS_ADDRESS="$(head -n 1 "$work/bus.address")"
export DBUS_SESSION_BUS_ADDRESS

record="$work/Lotto draws.txt"
printf '01/11/97 1-2-3-4-5-6\n' >"$record"
"$standin" "$work/asked.txt" answer "file://${work}/Lotto%20draws.txt" >"$work/standin.out" 2>&1 &
standin_pid=$!
for _ in $(seq 50); do grep -q ready "$work/standin.out" 2>/dev/null && break; sleep 0.1; done
grep -q ready "$work/standin.out" || fail "the stand-in portal did not start: $(cat "$work/standin.out")"

clock=10:00:00.00
to_screen_x() { echo $(($1 + 1)); }
to_screen_y() { echo $(($1 + 39)); }
click() { xdotool mousemove "$(to_screen_x "$1")" "$(to_screen_y "$2")" click 1; }

# The reference: the headless program given the same file as a drop.
cat >"$work/script" <<SCRIPT
drop $record
screenshot $work/expected-imported.png
SCRIPT
"$sortilex" --headless --script "$work/script" --data-dir "$work/headless-data" --clock "$clock" \
  || fail "the headless run failed"

"$sortilex" --scale 1 --data-dir "$work/data" --clock "$clock" >"$work/app.out" 2>"$work/app.err" &
app_pid=$!
xdotool search --sync --onlyvisible --name '^Sortilex - ' >/dev/null 2>&1
sleep 0.5
click 10 -10   # the About menu
click 40 46    # its "Import Draws..."
expect_image root imported
grep -qx 'title=Import Draws' "$work/asked.txt" || fail "the chooser was not asked as expected: $(cat "$work/asked.txt")"
grep -qx 'multiple=false' "$work/asked.txt" || fail "the chooser was not asked for one file: $(cat "$work/asked.txt")"
xdotool key Return
click 318 294  # "Exit Program"
wait_for_end '"Exit Program"'
[ "$status" -eq 0 ] || fail "sortilex ended with exit code $status: $(cat "$work/app.err")"
"$sortilex" export --data-dir "$work/data" | tail -n 1 | grep -qx '1997-01-11  1  2  3  4  5  6' ||
  fail "the chosen file's draw was not saved: $("$sortilex" export --data-dir "$work/data" | tail -n 2)"
echo "PASSED: the portal's file imported as a drop, the screen as the headless program's"
