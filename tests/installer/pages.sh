#!/usr/bin/env bash
# The installer and the uninstaller by hand, in a fresh Wine prefix with a display of its own,
# driven with the keyboard as a person would, their pages read from outside (WindowTexts.cpp):
#  - the pages are in Norwegian: a welcome, the folder (the user's own programs folder), the
#    progress, and a last page with "Start Tarvello" ticked;
#  - a copy that will not close (the stand-in program, StandInProgram.cpp, with "refuse") gets a
#    message in Norwegian after a few seconds, and once it has ended, Retry goes on;
#  - the last page's Ferdig ends the installer with exit code 0 and starts the installed
#    program;
#  - the uninstaller's confirmation page is in Norwegian, and it removes the program.
# With TARVELLO_INSTALLER_SCREENS set to a folder, each page is saved there as it is shown,
# installer-1.png to installer-6.png (as in docs/screens/).
#
# Usage: pages.sh WINE-PREFIX-SCRIPT SETUP.EXE VERSION WINDOW-TEXTS.EXE PROGRAM.EXE
#   SETUP.EXE installs PROGRAM.EXE, the stand-in.
set -euo pipefail
wine_prefix=$1 setup=$2 version=$3 window_texts=$4 program=$5
screens=${TARVELLO_INSTALLER_SCREENS:-}
if [ -n "$screens" ]; then
    mkdir -p "$screens"
    screens=$(cd "$screens" && pwd)
    command -v import >/dev/null || { echo "saving the pages needs ImageMagick's import"; exit 1; }
fi

work=$(mktemp -d "${TMPDIR:-/tmp}/tarvello-installer-pages.XXXXXX")
export TARVELLO_WINE_RUN=$work/run TARVELLO_WINE_WITH_DISPLAY=1
pids=()
finish() {
    local pid
    for pid in "${pids[@]}"; do
        kill -KILL "$pid" 2>/dev/null || true
        wait "$pid" 2>/dev/null || true
    done
    "$wine_prefix" stop || true
    rm -rf "$work"
}
trap finish EXIT
# shellcheck source-path=SCRIPTDIR source=common.sh
source "$(dirname "$0")/common.sh"

follow_stand_in

start_prefix
installation_paths
title="Tarvello $version"

# The texts of the installer's windows (its page, and a message box over it) in $work/texts.
read_texts() {
    wine_run "$window_texts" "$title" || true
    cp "$work/out" "$work/texts"
}
# page WHAT LINE...: waits (15 s at most) until the installer's windows show each LINE, as
# read_texts prints it; the test cannot go on otherwise.
page() {
    local what=$1 line
    shift
    shows_all() {
        read_texts
        for line in "$@"; do grep -qxF -- "$line" "$work/texts" || return 1; done
    }
    if ! wait_until 15 shows_all "$@"; then
        fail "$what: the installer does not show what it should; it shows:"
        sed 's/^/    /' "$work/texts"
        for line in "$@"; do
            grep -qxF -- "$line" "$work/texts" || echo "    missing: $line"
        done
        verdict "the installer's pages"
    fi
}
# The installer's window (the first of its windows xdotool finds).
installer_window() {
    timeout 10 xdotool search --sync --onlyvisible --name "^$title" 2>/dev/null | head -n 1
}
# press KEY: to the installer's window that has the focus (its page, or its message box).
press() {
    local window
    window=$(timeout 10 xdotool search --sync --onlyvisible --name "^$title" 2>/dev/null | tail -n 1)
    timeout 10 xdotool windowactivate --sync "$window" >/dev/null 2>&1 || true
    sleep 0.3
    xdotool key "$1"
}
# shot N: saves the screen where the installer's window is, frame included, as installer-N.png.
shot() {
    [ -n "$screens" ] || return 0
    local window frame geometry
    window=$(installer_window)
    frame=$(xwininfo -children -id "$window" | sed -n 's/^ *Parent window id: \(0x[0-9a-f]*\).*/\1/p')
    geometry=$(xwininfo -id "$frame" | awk '/Absolute upper-left X/ {x=$4} /Absolute upper-left Y/ {y=$4}
        /Width:/ {w=$2} /Height:/ {h=$2} END {printf "%dx%d+%d+%d", w, h, x, y}')
    sleep 0.5 # until the page is drawn
    import -window root -crop "$geometry" +repage "$screens/installer-$1.png"
}

# A copy that will not close, running when the installation starts.
"$wine_prefix" run "$program" refuse </dev/null >"$work/refusing.log" 2>&1 &
refusing=$!
pids+=("$refusing")
wait_until 30 more_than started 0 || { echo "FAIL: the stand-in did not start"; exit 1; }

"$wine_prefix" run "$setup" </dev/null >"$work/setup.log" 2>&1 &
setup_pid=$!
pids+=("$setup_pid")

page "the welcome page" "Static Velkommen til installasjonen av Tarvello $version" \
    "Button &Neste >" "Button Avbryt"
shot 1
press Return
page "the folder page" "Static Velg installasjonsmappe" "Edit $install_dir" "Button &Installer" \
    "Button < &Tilbake" "Button Avbryt"
shot 2
press Return
page "the progress page, waiting for the copy to close" "Static Installasjonen pågår" \
    "Static Lukker Tarvello ..."
shot 3
page "the message about a copy that will not close" \
    "Static Tarvello er fortsatt åpent og ble ikke lukket, så installasjonen kan ikke fortsette.\n\nLukk Tarvello og prøv igjen, eller avbryt installasjonen. Da blir ingenting endret."
shot 4
[ ! -e "$installed" ] || fail "the installation began while a copy would not close"

# The copy ends; Retry, the message's first button, goes on.
kill -KILL "$refusing" 2>/dev/null || true
wait "$refusing" 2>/dev/null || true
sleep 1
press Return
page "the last page" "Static Tarvello er installert" "Button &Start Tarvello [x]" "Button &Ferdig"
shot 5
cmp -s "$program" "$installed/tarvello.exe" || fail "the installed tarvello.exe is not the program"

# Ferdig ends the installer and starts the installed program.
started=$(count started)
press Return
wait_until 30 more_than started "$started" || fail "Ferdig did not start the program"
status=0
wait "$setup_pid" || status=$?
expect "the installer's exit code" 0 "$status"
window=$(timeout 10 xdotool search --sync --onlyvisible --name '^Tarvello$' 2>/dev/null | head -n 1 || true)
if [ -n "$window" ]; then
    wmctrl -i -c "$window"
    wait_until 10 more_than closed 0 || fail "the program Ferdig started did not close"
else
    fail "no window of the program Ferdig started"
fi

# The uninstaller by hand: its confirmation page, then it removes the program. (It returns at
# once and goes on from its copy in %TEMP%.)
wine_run "$install_dir\\Uninstall.exe" || fail "Uninstall.exe exited with $?"
page "the uninstaller's page" "Static Avinstaller Tarvello" "Button &Avinstaller" "Button Avbryt"
shot 6
press Return
wait_until 30 test ! -e "$installed" || fail "$install_dir is still there after uninstalling"
page "the uninstaller's end" "Static Avinstallasjon ferdig" "Button &Lukk"
press Return

verdict "the installer's pages"
