#!/usr/bin/env bash
# Starts the real program under Xvfb with the accessibility bus, calculates and has an entry
# refused, and checks what reaches a screen reader over AT-SPI: the three results and the
# refusal, each as a notification shown with its text, while the focus stays in the amount
# field. Usage: announcements.sh PROGRAM
set -euo pipefail
program=$1
here=$(cd "$(dirname "$0")" && pwd)

if [ -z "${TARVELLO_IN_SESSION:-}" ]; then
    # A session bus of our own (see accessibility.sh).
    exec env TARVELLO_IN_SESSION=1 dbus-run-session -- "$0" "$@" 2> >(grep -v -E 'Failed to set fd limit|^dbus-daemon\[|SpiRegistry daemon' >&2)
fi

source "$here/session.sh"
config=$(mktemp -d)
trap 'stop_session; rm -rf "$config"' EXIT

start_display
start_window_manager
dbus-send --session --print-reply --dest=org.a11y.Bus /org/a11y/bus org.a11y.Bus.GetAddress >/dev/null

QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 XDG_CONFIG_HOME="$config" "$program" >/dev/null 2>&1 &
SESSION_PIDS+=($!)
window=$(wait_for_window Tarvello)
xdotool windowactivate --sync "$window" >/dev/null 2>&1 || true
sleep 0.3

/usr/bin/python3 "$here/check_announcements.py" "$(basename "$program")"
