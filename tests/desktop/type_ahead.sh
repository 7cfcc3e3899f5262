#!/usr/bin/env bash
# Keys typed while the window is still appearing all land in the amount field: a probe starts
# the real program and types eight digits the moment its window is mapped and has the input
# focus (keys typed before the window manager gives it the focus go to the window that has it,
# out of any program's reach); Enter then calculates with all eight, read back through a copy
# button and the clipboard. Twenty runs, none may lose a key.
# Usage: type_ahead.sh PROGRAM PROBE [RUNS]
set -euo pipefail
program=$1
probe=$2
runs=${3:-20}
here=$(cd "$(dirname "$0")" && pwd)
source "$here/session.sh"

config=$(mktemp -d)
trap 'stop_session; rm -rf "$config"' EXIT
export XDG_CONFIG_HOME=$config

start_display
start_window_manager

digits=12345678
copy_inkl="199 189" # the copy button of "Inkl. MVA." in the client area, at 96 dpi
lost=0
waits=()
for run in $(seq "$runs"); do
    rm -rf "$config/tarvello"
    read -r pid waited < <("$probe" "$digits" "$program")
    window=$(wait_for_window Tarvello)
    xdotool windowactivate --sync "$window" >/dev/null 2>&1 || true
    sleep 0.2
    xdotool key Return
    sleep 0.2
    printf 'unset' | xclip -selection clipboard -i
    xdotool mousemove --window "$window" $copy_inkl click 1
    copied=""
    for _ in $(seq 40); do
        copied=$(xclip -selection clipboard -o 2>/dev/null || true)
        [ "$copied" != unset ] && break
        sleep 0.05
    done
    waits+=("$waited")
    if [ "$copied" != "$digits" ]; then
        echo "type-ahead: run $run: the amount was '$copied', not $digits"
        lost=$((lost + 1))
    fi
    xdotool key Escape
    for _ in $(seq 100); do
        kill -0 "$pid" 2>/dev/null || break
        sleep 0.05
    done
    kill "$pid" 2>/dev/null || true
done
echo "type-ahead: $runs runs, $lost with keys lost (the focus came ${waits[*]} ms after mapping)"
[ "$lost" -eq 0 ]
