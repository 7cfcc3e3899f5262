#!/usr/bin/env bash
# Starts the real program under Xvfb with the accessibility bus and checks what a screen
# reader sees of its window. Usage: accessibility.sh PROGRAM
set -euo pipefail
program=$1
here=$(cd "$(dirname "$0")" && pwd)

if [ -z "${TARVELLO_IN_SESSION:-}" ]; then
    # A session bus of our own, so that nothing outside the test is touched. (As root the
    # bus daemon complains that it may not raise its file limit: harmless, filtered out.)
    exec env TARVELLO_IN_SESSION=1 dbus-run-session -- "$0" "$@" 2> >(grep -v 'Failed to set fd limit' >&2)
fi

source "$here/session.sh"
trap stop_session EXIT
config=$(mktemp -d)
trap 'stop_session; rm -rf "$config"' EXIT

start_display
/usr/libexec/at-spi-bus-launcher --launch-immediately >/dev/null 2>&1 &
SESSION_PIDS+=($!)

QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 XDG_CONFIG_HOME="$config" "$program" >/dev/null 2>&1 &
SESSION_PIDS+=($!)
wait_for_window Tarvello >/dev/null

/usr/bin/python3 "$here/check_accessibility.py" "$(basename "$program")"
