#!/usr/bin/env bash
# Starts the real program under Xvfb with the accessibility bus and checks what a screen
# reader sees of its window. Usage: accessibility.sh PROGRAM
set -euo pipefail
program=$1
here=$(cd "$(dirname "$0")" && pwd)

if [ -z "${TARVELLO_IN_SESSION:-}" ]; then
    # A session bus of our own, so that nothing outside the test is touched. (As root the
    # bus daemon complains that it may not raise its file limit, and it tells of every service
    # it starts: harmless, filtered out.)
    exec env TARVELLO_IN_SESSION=1 dbus-run-session -- "$0" "$@" 2> >(grep -v -E 'Failed to set fd limit|^dbus-daemon\[|SpiRegistry daemon' >&2)
fi

source "$here/session.sh"
trap stop_session EXIT
config=$(mktemp -d)
trap 'stop_session; rm -rf "$config"' EXIT

start_display
start_window_manager
# Asking the session bus for the accessibility bus starts it and waits until it is there, so
# the program never races its start.
dbus-send --session --print-reply --dest=org.a11y.Bus /org/a11y/bus org.a11y.Bus.GetAddress >/dev/null

QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 XDG_CONFIG_HOME="$config" "$program" >/dev/null 2>&1 &
SESSION_PIDS+=($!)
window=$(wait_for_window Tarvello)
# A calculation first: what is read must follow it.
xdotool windowactivate --sync "$window" >/dev/null 2>&1 || true
xdotool type --delay 20 1000
xdotool key Return
sleep 0.5

/usr/bin/python3 "$here/check_accessibility.py" "$(basename "$program")"
