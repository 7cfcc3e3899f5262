# shellcheck shell=bash disable=SC2034,SC2154 # sets paths for the tests; uses their $wine_prefix, $work
# Shared by the installer's tests: running Windows programs in the test's prefix, its paths, and
# waiting. Sourced, not run, after $wine_prefix (scripts/wine-prefix) and $work (the test's
# folder, holding $TARVELLO_WINE_RUN) are set.

failures=0
fail() {
    echo "FAIL: $*"
    failures=$((failures + 1))
}
expect() { # expect WHAT EXPECTED ACTUAL
    [ "$2" = "$3" ] || fail "$1: expected '$2', got '$3'"
}
# Ends the test with its verdict.
verdict() {
    if [ "$failures" -gt 0 ]; then
        echo "$failures check(s) failed"
        exit 1
    fi
    echo "$1: every check passed"
}

# Runs a Windows program in the prefix; its output goes to $work/out (CR removed), never to a
# pipe (Wine's helper processes would keep it open), and its exit code is the function's.
wine_run() {
    local status=0
    "$wine_prefix" run "$@" </dev/null >"$work/out.raw" 2>"$work/err" || status=$?
    tr -d '\r' <"$work/out.raw" >"$work/out"
    return "$status"
}
# The Unix path of a Windows path.
unix_path() {
    wine_run winepath -u "$1" || { cat "$work/err"; exit 1; }
    cat "$work/out"
}
# echo_windows VARIABLE: prints the value of a Windows environment variable.
echo_windows() {
    wine_run cmd /c echo "%$1%" || { cat "$work/err"; exit 1; }
    cat "$work/out"
}
# wait_until SECONDS COMMAND...: polls COMMAND every tenth of a second until it succeeds.
wait_until() {
    local deadline=$((SECONDS + $1))
    shift
    until "$@"; do
        [ "$SECONDS" -lt "$deadline" ] || return 1
        sleep 0.1
    done
}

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
