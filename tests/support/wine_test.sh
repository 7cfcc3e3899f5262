# shellcheck shell=bash disable=SC2034,SC2154 # sets $exit_code; uses $wine_prefix, $work, $app_pid
# Shared by the tests that drive Windows programs under Wine from a shell script: checks that
# are counted and a verdict, waiting, the end of the test's program, starting the test's
# prefix, and running a program in it and reading what it printed. Sourced, not run, after
# $wine_prefix (scripts/wine-prefix) and $work (the test's folder, holding $TARVELLO_WINE_RUN)
# are set.

failures=0
fail() {
    echo "FAIL: $*"
    failures=$((failures + 1))
}
expect() { # expect WHAT EXPECTED ACTUAL
    [ "$2" = "$3" ] || fail "$1: expected '$2', got '$3'"
}
# Ends the test with its verdict, naming what passed.
verdict() {
    if [ "$failures" -gt 0 ]; then
        echo "$failures check(s) failed"
        exit 1
    fi
    echo "$1: every check passed"
}
# wait_until SECONDS COMMAND...: polls COMMAND every twentieth of a second until it succeeds.
wait_until() {
    local deadline=$((SECONDS + $1))
    shift
    until "$@"; do
        [ "$SECONDS" -lt "$deadline" ] || return 1
        sleep 0.05
    done
}

# Waits for the test's program ($app_pid, started in the background) to end; its exit code is
# left in $exit_code ("running" when it had not ended within 30 s and was killed).
exit_code=""
program_ended() { ! kill -0 "$app_pid" 2>/dev/null; }
await_exit() {
    wait_until 30 program_ended || true
    if kill -0 "$app_pid" 2>/dev/null; then
        kill -KILL "$app_pid" 2>/dev/null || true
        wait "$app_pid" 2>/dev/null || true
        exit_code=running
    else
        exit_code=0
        wait "$app_pid" || exit_code=$?
    fi
    app_pid=""
    # A Wine program started within about a second of the last one's end may find the old
    # one's desktop state being torn down, and end at once.
    sleep 1
}

# Boots the test's prefix, and gives the script its display as DISPLAY when the test has one.
start_prefix() {
    "$wine_prefix" start </dev/null >"$work/start.log" 2>&1 || { cat "$work/start.log"; exit 1; }
    if [ "${TARVELLO_WINE_WITH_DISPLAY:-}" = 1 ]; then
        DISPLAY=":$(cat "$TARVELLO_WINE_RUN/display")"
        export DISPLAY
    fi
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
    wine_run winepath -u "$1" || { cat "$work/err" >&2; exit 1; }
    cat "$work/out"
}
# echo_windows VARIABLE: prints the value of a Windows environment variable.
echo_windows() {
    wine_run cmd /c echo "%$1%" || { cat "$work/err" >&2; exit 1; }
    cat "$work/out"
}
