# shellcheck shell=bash disable=SC2034,SC2154 # sets paths for the tests; uses their $wine_prefix, $work
# Shared by the installer's tests: what tests/support/wine_test.sh gives every Wine test, the
# stand-in program's record, and the paths of an installation. Sourced, not run, after
# $wine_prefix (scripts/wine-prefix) and $work (the test's folder, holding $TARVELLO_WINE_RUN)
# are set.

# shellcheck source-path=SCRIPTDIR source=../support/wine_test.sh
source "$(dirname "${BASH_SOURCE[0]}")/../support/wine_test.sh"

# What the stand-in program (StandInProgram.cpp) writes down, as lines "started <pid>" and
# "closed <pid>": follow_stand_in has it write them to $log from now on.
follow_stand_in() {
    log=$work/stand-in.log
    export TARVELLO_STAND_IN_LOG="Z:${log//\//\\}"
    : >"$log"
}
count() { grep -c "^$1 " "$log" || true; }
# more_than WHAT N: whether the stand-in has written down WHAT more than N times.
more_than() { [ "$(count "$1")" -gt "$2" ]; }

# Sets the paths of an installation for this prefix's user: install_dir (Windows) and installed
# (Unix) for the program's folder, shortcut, settings (the settings folder) and key (the
# uninstall entry).
installation_paths() {
    local local_app_data app_data
    local_app_data=$(echo_windows LOCALAPPDATA)
    app_data=$(echo_windows APPDATA)
    install_dir="$local_app_data\\Programs\\Tarvello"
    installed=$(unix_path "$install_dir")
    shortcut=$(unix_path "$app_data\\Microsoft\\Windows\\Start Menu\\Programs\\Tarvello.lnk")
    settings=$(unix_path "$app_data\\Tarvello")
    key='HKCU\Software\Microsoft\Windows\CurrentVersion\Uninstall\Tarvello'
}
# The uninstall entry's version, empty when there is no entry.
entry_version() {
    wine_run reg query "$key" /v DisplayVersion || return 0
    sed -n 's/^ *DisplayVersion *REG_SZ *//p' "$work/out"
}
