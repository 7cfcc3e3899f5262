#!/usr/bin/env bash
# Installs and uninstalls Tarvello silently while a copy of it runs, in a fresh Wine prefix with
# a display of its own. The program is a stand-in (StandInProgram.cpp) with the calculator's
# window class, which writes down when it starts and when a close request ends it; started with
# "refuse", it ignores close requests.
#  1. An earlier version is installed.
#  2. The installer, with /S, over a copy that will not close: a non-zero exit code after a few
#     seconds, and nothing changed (the folder's files, the shortcut, the uninstall entry).
#  3. The installer, with /S, over a running copy: the copy is asked to close and does, the new
#     program is in place, and only then does the entry name the new version.
#  4. The uninstaller, with /S, under a copy that will not close: a non-zero exit code and
#     nothing removed. (Run in place, with "_?=": otherwise it starts a copy of itself and
#     returns at once.)
#  5. The uninstaller, through the entry's QuietUninstallString, under a running copy: the copy
#     is asked to close and does, and the program, its folder, the shortcut and the entry go.
#
# Usage: running_copy.sh WINE-PREFIX-SCRIPT EARLIER-SETUP.EXE EARLIER-VERSION EARLIER-FILE-TIME
#                        SETUP.EXE VERSION FILE-TIME PROGRAM.EXE
#   Both installers install PROGRAM.EXE, stored with the file times given (seconds since 1970).
set -euo pipefail
wine_prefix=$1 earlier_setup=$2 earlier_version=$3 earlier_time=$4
setup=$5 version=$6 file_time=$7 program=$8

work=$(mktemp -d "${TMPDIR:-/tmp}/tarvello-running-copy.XXXXXX")
export TARVELLO_WINE_RUN=$work/run TARVELLO_WINE_WITH_DISPLAY=1
copy_pid=""
finish() {
    if [ -n "$copy_pid" ]; then
        kill -KILL "$copy_pid" 2>/dev/null || true
        wait "$copy_pid" 2>/dev/null || true
    fi
    "$wine_prefix" stop || true
    rm -rf "$work"
}
trap finish EXIT
# shellcheck source-path=SCRIPTDIR source=common.sh
source "$(dirname "$0")/common.sh"

follow_stand_in

start_prefix
installation_paths

# start_copy [refuse]: starts the installed program and waits until its window is there.
start_copy() {
    local before
    before=$(count started)
    "$wine_prefix" run "$install_dir\\tarvello.exe" "$@" </dev/null >>"$work/copy.log" 2>&1 &
    copy_pid=$!
    wait_until 30 more_than started "$before" \
        || { echo "FAIL: the installed program did not start"; cat "$work/copy.log"; exit 1; }
}
copy_ended() { ! kill -0 "$copy_pid" 2>/dev/null; }
# Ends a copy that would not close, as Task Manager does.
kill_copy() {
    kill -KILL "$copy_pid" 2>/dev/null || true
    wait "$copy_pid" 2>/dev/null || true
    copy_pid=""
    # Wine takes the window down a moment after its process.
    sleep 1
}
# What the installation is: each file of the folder with its time and bytes, the shortcut's
# bytes, and the uninstall entry.
installation() {
    (cd "$installed" 2>/dev/null && for file in *; do
        echo "$file $(stat -c %Y "$file") $(sha256sum <"$file")"
    done) || echo "no folder $install_dir"
    if [ -f "$shortcut" ]; then sha256sum <"$shortcut"; else echo "no shortcut"; fi
    wine_run reg query "$key" && cat "$work/out" || echo "no entry"
}
# expect_unchanged WHAT BEFORE-FILE
expect_unchanged() {
    installation >"$work/after"
    if ! diff "$2" "$work/after" >"$work/diff"; then
        fail "$1 changed the installation (< before, > after):"
        sed 's/^/    /' "$work/diff"
    fi
}

# --- 1. The earlier version ---
wine_run "$earlier_setup" /S || fail "the earlier setup.exe /S exited with $?"
expect "the earlier version's entry" "$earlier_version" "$(entry_version)"
expect "the earlier program's time" "$earlier_time" "$(stat -c %Y "$installed/tarvello.exe" 2>&1)"

# --- 2. Installing over a copy that will not close ---
start_copy refuse
installation >"$work/before"
started=$SECONDS
status=0
wine_run "$setup" /S || status=$?
expect "exit code of setup.exe /S over a copy that will not close" 2 "$status"
[ $((SECONDS - started)) -le 20 ] || fail "setup.exe /S took $((SECONDS - started)) s to give up"
expect_unchanged "setup.exe /S over a copy that will not close" "$work/before"
copy_ended && fail "the copy that would not close has ended"
kill_copy

# --- 3. Installing over a running copy ---
start_copy
closed=$(count closed)
wine_run "$setup" /S || fail "setup.exe /S over a running copy exited with $?"
wait_until 10 copy_ended || fail "the running copy still runs after setup.exe /S"
expect "close requests the running copy saw through" $((closed + 1)) "$(count closed)"
cmp -s "$program" "$installed/tarvello.exe" || fail "the installed tarvello.exe is not the program"
expect "the installed program's time after the update" "$file_time" \
    "$(stat -c %Y "$installed/tarvello.exe" 2>&1)"
expect "the entry's version after the update" "$version" "$(entry_version)"
copy_pid=""

# --- 4. Uninstalling under a copy that will not close ---
start_copy refuse
installation >"$work/before"
status=0
wine_run "$install_dir\\Uninstall.exe" /S "_?=$install_dir" || status=$?
expect "exit code of Uninstall.exe /S under a copy that will not close" 2 "$status"
expect_unchanged "Uninstall.exe /S under a copy that will not close" "$work/before"
copy_ended && fail "the copy that would not close has ended"
kill_copy

# --- 5. Uninstalling under a running copy ---
start_copy
closed=$(count closed)
wine_run reg query "$key" /v QuietUninstallString || fail "no QuietUninstallString"
quiet=$(sed -n 's/^ *QuietUninstallString *REG_SZ *//p' "$work/out")
if [[ $quiet =~ ^\"([^\"]+)\"\ (.*)$ ]]; then
    read -ra arguments <<<"${BASH_REMATCH[2]}"
    wine_run "${BASH_REMATCH[1]}" "${arguments[@]}" || fail "$quiet exited with $?"
else
    fail "QuietUninstallString is not a quoted program with arguments: '$quiet'"
fi
# The uninstaller returns at once and goes on from its copy in %TEMP%.
wait_until 30 test ! -e "$installed" || fail "$install_dir is still there after 30 s"
wait_until 10 copy_ended || fail "the running copy still runs after the uninstallation"
expect "close requests the running copy saw through" $((closed + 1)) "$(count closed)"
[ ! -e "$shortcut" ] || fail "the Start-menu shortcut is still there"
expect "the entry's version after uninstalling" "" "$(entry_version)"
copy_pid=""

verdict "installed and uninstalled with a copy running"
