#!/usr/bin/env bash
# The Windows program under Wine, in an X server of the test's own (Xvfb) with openbox, started
# and sized as a Windows user does, and read back through the window's X state and its settings
# file:
#  - started with `start /min` (as a shortcut set to "Run: Minimized" starts it), the window
#    opens minimized, and restored it has its size; closed, it ends with exit code 0, saved as
#    not minimized (where openbox puts a window that was mapped minimized when it is restored
#    is its own affair: tests/win32 shows the window keeping its placement for then);
#  - started without it, the window opens as placed, not minimized;
#  - sized smaller than its contents through the window manager, the program keeps its client
#    area of 169 x 158 units, and saves that size (Wine does not pass the smallest size on to the
#    window manager, which draws the X window at the size it was given);
#  - a settings file with a size smaller than that opens at 169 x 158 units (254 x 237 pixels).
# Everything runs in a Wine prefix and on a display of the test's own (scripts/wine-prefix), both
# removed at the end.
#
# Usage: startup-and-size.sh WINE-PREFIX-SCRIPT PROGRAM.EXE
set -euo pipefail
wine_prefix=$1 program=$2

work=$(mktemp -d "${TMPDIR:-/tmp}/tarvello-winestart.XXXXXX")
export TARVELLO_WINE_RUN=$work/run TARVELLO_WINE_WITH_DISPLAY=1
app_pid=""
finish() {
    if [ -n "$app_pid" ]; then kill -KILL "$app_pid" 2>/dev/null || true; fi
    "$wine_prefix" stop || true
    rm -rf "$work"
}
trap finish EXIT
# shellcheck source-path=SCRIPTDIR source=../support/wine_test.sh
source "$(dirname "$0")/../support/wine_test.sh"

start_prefix
app_data=$(echo_windows APPDATA)
settings=$(unix_path "$app_data\\Tarvello\\tarvello.INI")

# start_program [START-OPTION]: starts the program through Wine's `start /wait`, which hands the
# option on in the start-up information as Windows' own does and ends with the program's exit
# code, and finds its window, shown or not.
window=""
start_program() {
    "$wine_prefix" run start "$@" /wait /unix "$program" </dev/null >"$work/program.log" 2>&1 &
    app_pid=$!
    window=""
    local _
    for _ in $(seq 600); do
        window=$(xdotool search --name '^Tarvello$' 2>/dev/null | head -n 1 || true)
        [ -n "$window" ] && [ -n "$(window_state)" ] && break
        kill -0 "$app_pid" 2>/dev/null || break
        sleep 0.05
    done
    if [ -z "$window" ]; then
        echo "FAIL: no window titled Tarvello appeared; the program said:"
        cat "$work/program.log"
        exit 1
    fi
    sleep 0.3
}
# The window's state as the window manager keeps it: Normal or Iconic.
window_state() {
    xprop -id "$window" WM_STATE 2>/dev/null | sed -n 's/.*window state: //p'
}
is_normal() { [ "$(window_state)" = Normal ]; }
# Asks the window to close, as its close box does, and waits for the program's end and for its
# window to go.
close_window() {
    wmctrl -i -c "$window"
    await_exit
    wait_until 10 no_window || true
}
no_window() { [ -z "$(xdotool search --name '^Tarvello$' 2>/dev/null || true)" ]; }
client_geometry() { # "X Y W H" of the client area on the screen
    xwininfo -id "$window" | awk '/Absolute upper-left X/ {x=$4} /Absolute upper-left Y/ {y=$4}
        /Width:/ {w=$2} /Height:/ {h=$2} END {print x, y, w, h}'
}
saved() { # the settings file's value of a key of [Main]
    tr -d '\r' <"$settings" 2>/dev/null | sed -n "s/^$1=//p"
}

# Started minimized: minimized from its first show; restored, where and as large as placed.
start_program /min
expect "state when started with /min" Iconic "$(window_state)"
timeout 10 xdotool windowactivate --sync "$window" >/dev/null 2>&1 || true
wait_until 5 is_normal || true
expect "state once restored" Normal "$(window_state)"
read -r _ _ cw ch <<<"$(client_geometry)"
expect "client size once restored" "254x237" "${cw}x${ch}"
close_window
expect "exit code after closing" 0 "$exit_code"
expect "saved minimized" No "$(saved Minimize)"

# Started without it: as placed.
start_program
expect "state when started plainly" Normal "$(window_state)"

# Sized smaller than its contents by the window manager: the program keeps its size.
xdotool windowsize "$window" 40 10
sleep 0.5
close_window
expect "exit code after sizing" 0 "$exit_code"
expect "size saved after sizing it smaller" "169x158" "$(saved Width)x$(saved Height)"

# A size saved smaller than the contents opens at the contents' size.
sed -i 's/^Width=[0-9]*/Width=20/; s/^Height=[0-9]*/Height=8/' "$settings"
expect "size written" "20x8" "$(saved Width)x$(saved Height)"
start_program
read -r _ _ cw ch <<<"$(client_geometry)"
expect "client size opened from a smaller saved size" "254x237" "${cw}x${ch}"
close_window
expect "size saved after opening from a smaller size" "169x158" "$(saved Width)x$(saved Height)"

verdict "started minimized and sized under Wine"
