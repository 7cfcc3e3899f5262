#!/usr/bin/env bash
# The real program in a real X server, driven as a person would with xdotool and read back
# through the clipboard with xclip and through its settings file:
#  - a first start without a settings file opens centred; an amount typed and Enter pressed
#    calculates; each copy button puts its result on the clipboard; the amount field's
#    right-click menu is Norwegian;
#  - Esc closes with exit code 0 and leaves exactly the placement and bookkeeping entries;
#  - a window moved and closed opens where it was left, run after run;
#  - every way of closing ("Lukk", the close box, Alt+F4, Esc) ends with exit code 0;
#  - SIGTERM, SIGHUP and SIGINT end it like a close: the placement is saved, exit code 0;
#  - the command line is not read, not even the toolkit's own options;
#  - a saved placement partly or wholly off the screen brings the whole window back.
# Usage: calculator.sh PROGRAM
set -euo pipefail
program=$1
here=$(cd "$(dirname "$0")" && pwd)
source "$here/session.sh"

config=$(mktemp -d)
trap 'stop_session; rm -rf "$config"' EXIT
export XDG_CONFIG_HOME=$config
settings=$config/tarvello/tarvello.INI
failures=0

fail() {
    echo "calculator: $*"
    failures=$((failures + 1))
}
expect() { # expect WHAT EXPECTED ACTUAL
    [ "$2" = "$3" ] || fail "$1: expected '$2', got '$3'"
}

# The layout in pixels for the window font (Liberation Sans 8 pt at 96 dpi: 1.5 pixels a
# unit both ways): the middle of each copy button in the client area.
copy_eksl="199 153"
copy_mva="199 171"
copy_inkl="199 189"
lukk="32 19"

app_pid=""
window=""
start_program() { # start_program [ARGUMENTS...]
    start_program_with "" "$@"
}
start_program_with() { # start_program_with "COMMAND PREFIX" [ARGUMENTS...]
    local prefix=$1
    shift
    # shellcheck disable=SC2086 # the prefix is words
    $prefix "$program" "$@" >/dev/null 2>&1 &
    app_pid=$!
    window=$(wait_for_window Tarvello)
    xdotool windowactivate --sync "$window" >/dev/null 2>&1 || true
    sleep 0.3
}
# Waits for the program to end; its exit code is left in $exit_code.
exit_code=""
await_exit() { # await_exit [SECONDS]: a program still running then is killed, exit code "running"
    local _
    for _ in $(seq $((${1:-30} * 20))); do
        kill -0 "$app_pid" 2>/dev/null || break
        sleep 0.05
    done
    if kill -0 "$app_pid" 2>/dev/null; then
        kill -KILL "$app_pid" 2>/dev/null || true
        wait "$app_pid" 2>/dev/null || true
        exit_code=running
        return
    fi
    exit_code=0
    wait "$app_pid" || exit_code=$?
}
# Frame's top-left corner and the client size: "X Y W H".
frame_geometry() {
    local x y w h extents left top
    x=$(xwininfo -id "$window" | awk '/Absolute upper-left X/ {print $4}')
    y=$(xwininfo -id "$window" | awk '/Absolute upper-left Y/ {print $4}')
    w=$(xwininfo -id "$window" | awk '/Width:/ {print $2}')
    h=$(xwininfo -id "$window" | awk '/Height:/ {print $2}')
    extents=$(xprop -id "$window" _NET_FRAME_EXTENTS | sed 's/.*= //')
    left=$(echo "$extents" | cut -d, -f1 | tr -d ' ')
    top=$(echo "$extents" | cut -d, -f3 | tr -d ' ')
    echo "$((x - left)) $((y - top)) $w $h"
}
click() { # click "X Y" in the client area
    xdotool mousemove --window "$window" $1 click 1
    sleep 0.2
}
clipboard() {
    xclip -o -selection clipboard 2>/dev/null || true
}
# The keys of the settings file in order, as section/key=value lines.
settings_entries() {
    awk -F= '/^\[/ {gsub(/[][\r]/, ""); section=$0; next} /=/ {gsub(/\r/, ""); print section "/" $0}' "$settings"
}

start_display 1024x768x24
start_window_manager

# First start: no settings file, the window centred (its client area centred in the screen,
# the frame around it).
start_program
read -r fx fy fw fh <<<"$(frame_geometry)"
expect "client size" "254x237" "${fw}x${fh}"
expect "centred across" "$(((1024 - 254) / 2))" "$fx"
expect "centred down" "$(((768 - 237) / 2))" "$fy"
# The desktop is told it cannot be made smaller than that.
expect "smallest size" "254 by 237" \
    "$(xprop -id "$window" WM_NORMAL_HINTS | sed -n 's/.*minimum size: //p')"

xdotool type --delay 30 "1.000"
xdotool key Return
sleep 0.2
click "$copy_eksl"; expect "copy excluding VAT" "800" "$(clipboard)"
click "$copy_mva"; expect "copy VAT" "200" "$(clipboard)"
click "$copy_inkl"; expect "copy including VAT" "1000" "$(clipboard)"

# The amount field's right-click menu is Norwegian: its "Merk alt" and "Kopier" answer to
# their own letters.
xdotool mousemove --window "$window" 100 79 click 3
sleep 0.3
xdotool key m
sleep 0.2
xdotool mousemove --window "$window" 100 79 click 3
sleep 0.3
xdotool key k
sleep 0.2
expect "the menu's Kopier" "1.000,00" "$(clipboard)"

xdotool key Escape
await_exit
expect "exit code after Esc" 0 "$exit_code"
expected_entries="Main/Maximize=No
Main/Minimize=No
Main/XPos=$(((fx * 8 + 6) / 12))
Main/YPos=$(((fy * 8 + 6) / 12))
Main/Width=169
Main/Height=158
__Dont_Touch_Me__/Sectors=0"
expect "settings after the first run" "$expected_entries" "$(settings_entries)"

# Moved, closed, opened again: where it was left, also the run after.
start_program
xdotool windowmove "$window" 100 80
sleep 0.3
read -r mx my _ _ <<<"$(frame_geometry)"
xdotool key alt+F4
await_exit
expect "exit code after Alt+F4" 0 "$exit_code"
for run in 1 2; do
    start_program
    read -r rx ry _ _ <<<"$(frame_geometry)"
    [ $((rx - mx)) -le 2 ] && [ $((mx - rx)) -le 2 ] && [ $((ry - my)) -le 2 ] && [ $((my - ry)) -le 2 ] \
        || fail "run $run: opened at $rx,$ry, left at $mx,$my"
    if [ "$run" = 1 ]; then
        click "$lukk"
        await_exit
        expect "exit code after Lukk" 0 "$exit_code"
    else
        wmctrl -c Tarvello # the close box's request, through the window manager
        await_exit
        expect "exit code after the close box" 0 "$exit_code"
    fi
done

# A placement saved on a larger or unplugged monitor brings the whole window back on screen;
# one wholly visible is left alone.
for placement in "far_off 20000 20000" "partly_off_the_right 620 100" "partly_below 100 460" \
    "visible 100 100"; do
    read -r name xpos ypos <<<"$placement"
    printf '[Main]\nMaximize=No\nMinimize=No\nXPos=%s\nYPos=%s\nWidth=169\nHeight=158\n' \
        "$xpos" "$ypos" >"$settings"
    start_program
    read -r px py pw ph <<<"$(frame_geometry)"
    extents=$(xprop -id "$window" _NET_FRAME_EXTENTS | sed 's/.*= //' | tr -d ' ')
    IFS=, read -r left right top bottom <<<"$extents"
    if [ "$px" -lt 0 ] || [ "$py" -lt 0 ] || [ $((px + left + pw + right)) -gt 1024 ] \
        || [ $((py + top + ph + bottom)) -gt 768 ]; then
        fail "$name: the frame at $px,$py (client ${pw}x${ph}) is not wholly on the 1024x768 screen"
    fi
    if [ "$name" = visible ]; then
        expect "$name: left where it was" "150 150" "$px $py"
    fi
    xdotool key Escape
    await_exit
done

# A signal is a close request: the window's placement is saved and the exit code is 0.
for signal in TERM HUP INT; do
    # A job started in the background by a script has SIGINT ignored: give it back its usual
    # action, as a terminal would.
    start_program_with "env --default-signal=INT,HUP"
    xdotool windowmove "$window" $((40 + ${#signal} * 10)) 60
    sleep 0.3
    read -r sx sy _ _ <<<"$(frame_geometry)"
    kill -s "$signal" "$app_pid"
    await_exit
    expect "exit code after SIG$signal" 0 "$exit_code"
    expect "position saved on SIG$signal" "$(((sx * 8 + 6) / 12)) $(((sy * 8 + 6) / 12))" \
        "$(awk -F= '/^XPos=/ {x=$2} /^YPos=/ {y=$2} END {gsub(/\r/, "", x); gsub(/\r/, "", y); print x " " y}' "$settings")"
done

# The toolkit's own options are not read: a platform that does not exist would stop the
# program, a mirrored layout would put "Lukk" at the right.
start_program -platform nonexistent -reverse -style windows
click "$lukk"
await_exit 5
expect "exit code with options on the command line (Lukk where it belongs)" 0 "$exit_code"

echo "calculator: $failures problems"
[ "$failures" -eq 0 ]
