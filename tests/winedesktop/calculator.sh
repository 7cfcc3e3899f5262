#!/usr/bin/env bash
# The Windows program under Wine, in an X server of the test's own (Xvfb) with openbox, driven as
# a person would with xdotool and read back through the clipboard (xclip), the X bell (Wine rings
# it for MessageBeep), the desktop setting in force (a small Win32 helper), the registry and the
# settings file:
#  - a first start without a settings file opens centred, with a client area of 169 x 158 units
#    (254 x 237 pixels in Liberation Sans, the face Wine has, at 96 dpi);
#  - an amount typed and Enter pressed calculates; each copy button puts its result on the
#    clipboard;
#  - an amount refused on leaving the field rings the bell once and keeps the focus there;
#  - Alt+S and Alt+R from the keyboard reach the rate field and calculate, without a bell;
#  - the desktop's drag-full-windows setting, on before, is off while the window is open and on
#    again once the program has ended, and the user's profile (the registry) keeps it on
#    throughout: the program changes it for the session only;
#  - Esc ends it with exit code 0 and leaves exactly the placement and bookkeeping entries in
#    %APPDATA%\Tarvello\tarvello.INI, its lines ending as Windows ends them (CR LF), and no
#    lock file beside it;
#  - a window moved and closed opens where it was left;
#  - the maker's line opens the maker's address (through a stand-in xdg-open, which Wine calls);
#  - Alt+F4 and the close box end it with exit code 0 as well;
#  - so does logging off, the window's placement saved and the setting back on;
#  - a forced end while the window is open (taskkill /f, as Task Manager's End task) leaves the
#    profile's setting on: the session keeps it off until the session ends (Wine's ends with its
#    server), and the next session has it on.
# Everything runs in a Wine prefix and on a display of the test's own (scripts/wine-prefix), both
# removed at the end.
#
# Usage: calculator.sh WINE-PREFIX-SCRIPT PROGRAM.EXE BELL-COUNTER DRAG-FULL-WINDOWS.EXE
#   BELL-COUNTER is tests/winedesktop/BellCounter.cpp built for this machine,
#   DRAG-FULL-WINDOWS.EXE tests/winedesktop/DragFullWindows.cpp built for Windows.
set -euo pipefail
wine_prefix=$1 program=$2 bell_counter=$3 drag_helper=$4

work=$(mktemp -d "${TMPDIR:-/tmp}/tarvello-winedesktop.XXXXXX")
export TARVELLO_WINE_RUN=$work/run TARVELLO_WINE_WITH_DISPLAY=1
app_pid=""
bell_pid=""
finish() {
    if [ -n "$app_pid" ]; then kill -KILL "$app_pid" 2>/dev/null || true; fi
    if [ -n "$bell_pid" ]; then kill "$bell_pid" 2>/dev/null || true; fi
    "$wine_prefix" stop || true
    rm -rf "$work"
}
trap finish EXIT
# shellcheck source-path=SCRIPTDIR source=../support/wine_test.sh
source "$(dirname "$0")/../support/wine_test.sh"

# The setting in force in the session, as a program started now finds it.
drag_full_windows() {
    wine_run "$drag_helper" || { cat "$work/err"; return; }
    cat "$work/out"
}
# The setting kept in the user's profile, which the next session starts with.
profile_drag_full_windows() {
    wine_run reg query 'HKCU\Control Panel\Desktop' /v DragFullWindows || { cat "$work/err"; return; }
    sed -n 's/^ *DragFullWindows *REG_SZ *//p' "$work/out"
}

# The web browser Wine starts for an address is xdg-open, found on PATH: this one writes down
# what it was given.
mkdir -p "$work/bin"
printf '#!/bin/sh\nprintf "%%s\\n" "$@" >>"%s"\n' "$work/opened" >"$work/bin/xdg-open"
chmod +x "$work/bin/xdg-open"
export PATH=$work/bin:$PATH

start_prefix
app_data=$(echo_windows APPDATA)
settings=$(unix_path "$app_data\\Tarvello\\tarvello.INI")

"$bell_counter" >"$work/bells" 2>&1 &
bell_pid=$!
wait_until 10 grep -qs '^ready$' "$work/bells" || { cat "$work/bells"; exit 1; }
bells() { grep -cs '^bell$' "$work/bells" || true; }
# more_bells_than N: whether the bell has rung more than N times.
more_bells_than() { [ "$(bells)" -gt "$1" ]; }

# The layout in pixels, 1.5 a unit both ways: the middle of each copy button, of the amount
# field and of the maker's line in the client area.
copy_eksl="199 153"
copy_mva="199 171"
copy_inkl="199 189"
amount="100 79"
maker="127 220"

window=""
start_program() {
    "$wine_prefix" run "$program" </dev/null >"$work/program.log" 2>&1 &
    app_pid=$!
    local _
    window=""
    for _ in $(seq 600); do
        window=$(xdotool search --onlyvisible --name '^Tarvello$' 2>/dev/null | head -n 1 || true)
        [ -n "$window" ] && break
        kill -0 "$app_pid" 2>/dev/null || break
        sleep 0.05
    done
    if [ -z "$window" ]; then
        echo "FAIL: no window titled Tarvello appeared; the program said:"
        cat "$work/program.log"
        exit 1
    fi
    timeout 10 xdotool windowactivate --sync "$window" >/dev/null 2>&1 || true
    sleep 0.3
}
# The client area's top-left corner on the screen and its size: "X Y W H".
client_geometry() {
    xwininfo -id "$window" | awk '/Absolute upper-left X/ {x=$4} /Absolute upper-left Y/ {y=$4}
        /Width:/ {w=$2} /Height:/ {h=$2} END {print x, y, w, h}'
}
click() { # click "X Y" in the client area
    # shellcheck disable=SC2086 # two words
    xdotool mousemove --window "$window" $1 click 1
    sleep 0.3
}
clipboard() {
    xclip -o -selection clipboard 2>/dev/null || true
}
units() { # pixels to layout units, rounded
    echo $((($1 * 8 + 6) / 12))
}
# The names in the settings file's folder.
settings_folder() {
    ls -A "${settings%/*}" 2>&1 | tr '\n' ' ' | sed 's/ $//'
}
saved_position() {
    awk -F= '/^XPos=/ {x=$2} /^YPos=/ {y=$2} END {gsub(/\r/, "", x); gsub(/\r/, "", y); print x, y}' \
        "$settings"
}

# A new prefix has the setting off, unlike a usual Windows desktop.
wine_run reg add 'HKCU\Control Panel\Desktop' /v DragFullWindows /t REG_SZ /d 1 /f \
    || { cat "$work/err"; exit 1; }
expect "drag full windows before" 1 "$(drag_full_windows)"
expect "drag full windows in the profile before" 1 "$(profile_drag_full_windows)"

# First start: no settings file. The frame's top-left corner goes where the client area would
# be centred (the frame left out of the reckoning, as the settings file's position shows after
# Esc); the client area stands inside it by the frame's border and caption (Wine's, 96 dpi).
start_program
read -r cx cy cw ch <<<"$(client_geometry)"
expect "client size" "254x237" "${cw}x${ch}"
centred_x=$(((1024 - 254) / 2))
centred_y=$(((768 - 237) / 2))
border=$((cx - centred_x))
caption=$((cy - centred_y))
if ! { [ "$border" -ge 1 ] && [ "$border" -le 8 ] && [ "$caption" -gt "$border" ] \
    && [ "$caption" -le 40 ]; }; then
    fail "not centred: the client area at $cx,$cy, the centred frame at $centred_x,$centred_y"
fi
expect "drag full windows while open" 0 "$(drag_full_windows)"
expect "drag full windows in the profile while open" 1 "$(profile_drag_full_windows)"

xdotool type --delay 30 "1.000"
xdotool key Return
sleep 0.3
click "$copy_eksl"; expect "copy excluding VAT" "800" "$(clipboard)"
click "$copy_mva"; expect "copy VAT" "200" "$(clipboard)"
click "$copy_inkl"; expect "copy including VAT" "1000" "$(clipboard)"

# A refused amount: one bell when the field is left, and the focus stays in it, so that what
# is typed next is the amount calculated.
click "$amount"
before=$(bells)
xdotool key ctrl+a
xdotool type --delay 30 "12a"
xdotool key Tab
wait_until 5 more_bells_than "$before" || true
sleep 0.3
expect "bells for a refused amount" 1 "$(($(bells) - before))"
xdotool key ctrl+a
xdotool type --delay 30 "5"
xdotool key Return
sleep 0.3
click "$copy_eksl"; expect "copy excluding VAT of the amount typed after a refusal" "4" "$(clipboard)"

# Access keys on the real keyboard: Alt+S reaches the rate field with its text selected, Alt+R
# calculates with the rate typed there. No bell, and Alt let go after the letter leaves the keys
# to the window, not to its menu.
before=$(bells)
xdotool key alt+s
xdotool type --delay 30 "10"
xdotool key alt+r
sleep 0.3
click "$copy_eksl"; expect "copy excluding VAT after Alt+S, 10 and Alt+R" "4.55" "$(clipboard)"
expect "bells for access keys" 0 "$(($(bells) - before))"

xdotool key Escape
await_exit
expect "exit code after Esc" 0 "$exit_code"
expect "drag full windows after" 1 "$(drag_full_windows)"
expect "drag full windows in the profile after" 1 "$(profile_drag_full_windows)"
# Each CR shown as "\r", each line end (LF) as the end of a line.
expected_settings=$(printf '%s\r\n' "[Main]" "Maximize=No" "Minimize=No" "XPos=$(units "$centred_x")" \
    "YPos=$(units "$centred_y")" "Width=169" "Height=158" "" "[__Dont_Touch_Me__]" "Sectors=0" \
    | sed 's/\r/\\r/g')
expect "settings after the first run, line ends and all" "$expected_settings" \
    "$(sed 's/\r/\\r/g' "$settings" 2>&1)"
expect "the settings folder after the first run" "tarvello.INI" "$(settings_folder)"

# Moved, closed with Alt+F4, opened again: where it was left.
start_program
xdotool windowmove "$window" 100 80
sleep 0.5
read -r mx my _ _ <<<"$(client_geometry)"
xdotool key alt+F4
await_exit
expect "exit code after Alt+F4" 0 "$exit_code"
expect "position saved" "$(units $((mx - border))) $(units $((my - caption)))" "$(saved_position)"
start_program
read -r rx ry _ _ <<<"$(client_geometry)"
if [ $((rx - mx)) -gt 2 ] || [ $((mx - rx)) -gt 2 ] || [ $((ry - my)) -gt 2 ] || [ $((my - ry)) -gt 2 ]
then
    fail "opened at $rx,$ry, left at $mx,$my"
fi

# The maker's line opens the maker's address. (Wine's shell hands the address on in its
# canonical form: one with no path gets its "/".)
click "$maker"
wait_until 10 test -s "$work/opened" || true
opened=$(cat "$work/opened" 2>/dev/null || true)
[[ $opened =~ ^https://tarvello\.no/?$ ]] || fail "the maker's line opened '$opened', not https://tarvello.no"

# The close box's request, through the window manager.
wmctrl -i -c "$window"
await_exit
expect "exit code after the close box" 0 "$exit_code"
expect "drag full windows at the end" 1 "$(drag_full_windows)"

# Logging off: the session asks each program whether it may end, then ends it
# (WM_QUERYENDSESSION, then WM_ENDSESSION: wineboot --end-session sends them as Windows does).
start_program
xdotool windowmove "$window" 140 110
sleep 0.5
read -r mx my _ _ <<<"$(client_geometry)"
wine_run wineboot --end-session || fail "wineboot --end-session: $(cat "$work/err")"
await_exit
expect "exit code after logging off" 0 "$exit_code"
expect "position saved at logoff" "$(units $((mx - border))) $(units $((my - caption)))" \
    "$(saved_position)"
expect "drag full windows after logging off" 1 "$(drag_full_windows)"

# A forced end while the window is open: the program never gets to switch the setting back on.
# The profile was never changed; the session keeps the program's change until it ends (Wine
# keeps such changes until its server ends), and the next one starts from the profile.
start_program
expect "drag full windows while open, before a forced end" 0 "$(drag_full_windows)"
wine_run taskkill /f /im "${program##*/}" || fail "taskkill /f: $(cat "$work/out" "$work/err")"
await_exit
[ "$exit_code" != running ] || fail "the program still ran after taskkill /f"
expect "drag full windows in the profile after a forced end" 1 "$(profile_drag_full_windows)"
expect "drag full windows in the session after a forced end" 0 "$(drag_full_windows)"
expect "the settings folder after a forced end" "tarvello.INI" "$(settings_folder)"
WINEPREFIX=$TARVELLO_WINE_RUN/prefix wineserver -k </dev/null >/dev/null 2>&1 || true
WINEPREFIX=$TARVELLO_WINE_RUN/prefix wineserver -w </dev/null >/dev/null 2>&1 || true
expect "drag full windows in the next session" 1 "$(drag_full_windows)"

verdict "the Windows program under Wine"
