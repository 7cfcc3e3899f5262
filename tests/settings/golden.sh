#!/usr/bin/env bash
# golden.sh TOOL FIXTURE COMMANDS EXPECTED_OUTPUT EXPECTED_FILE
# Copies FIXTURE to a fresh directory (FIXTURE "-": no file there), feeds COMMANDS to
# `TOOL FILE` and compares, byte for byte, what it printed with EXPECTED_OUTPUT and the file it
# left with EXPECTED_FILE (EXPECTED_FILE "-": nothing at all must be left). Beside the file only
# its lock file may remain. Differences are shown with `cat -A` (^M is CR, $ the end of a line).
set -u
tool=$1 fixture=$2 commands=$3 expected_output=$4 expected_file=$5

work=$(mktemp -d) || exit 1
trap 'rm -rf "$work"' EXIT
dir=$work/dir
mkdir "$dir" || exit 1
file=$dir/tarvello.INI
output=$work/output
if [ "$fixture" != - ]; then
    cp "$fixture" "$file" || exit 1
fi

if ! "$tool" "$file" <"$commands" >"$output"; then
    echo "$tool stopped on $commands"
    exit 1
fi

status=0
if ! cmp -s "$output" "$expected_output"; then
    echo "output differs from $expected_output:"
    diff -u <(cat -A "$expected_output") <(cat -A "$output")
    status=1
fi
if [ "$expected_file" = - ]; then
    if [ -e "$file" ]; then
        echo "a file was left where none should be"
        status=1
    fi
elif ! cmp -s "$file" "$expected_file"; then
    echo "file differs from $expected_file:"
    diff -u <(cat -A "$expected_file") <(cat -A "$file")
    status=1
fi
lock=$file.lock
[ "$expected_file" = - ] && lock=
for left in "$dir"/* "$dir"/.[!.]*; do
    case $left in
        "$file" | "$lock" | "$dir/*" | "$dir/.[!.]*") ;;
        *) echo "left behind: ${left#"$dir"/}"; status=1 ;;
    esac
done
exit $status
