#!/usr/bin/env bash
# Without a display the program says so in one line on standard error and ends with exit
# code 1, instead of the toolkit's abort. Usage: no_display.sh PROGRAM
set -uo pipefail
program=$1
errors=$(mktemp)
trap 'rm -f "$errors"' EXIT

check() { # check WHAT ENVIRONMENT...
    local what=$1
    shift
    env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$@" "$program" >/dev/null 2>"$errors"
    local code=$?
    local lines
    lines=$(wc -l <"$errors")
    if [ "$code" -ne 1 ] || [ "$lines" -ne 1 ] || ! grep -q '^tarvello: ' "$errors"; then
        echo "no display ($what): exit code $code, standard error:"
        cat "$errors"
        return 1
    fi
    echo "no display ($what): $(cat "$errors")"
}

check "nothing set" && check "an X display that is not there" DISPLAY=:7331
