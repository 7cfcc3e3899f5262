#!/usr/bin/env bash
# Makes the release of this checkout's commit twice, each with scripts/package in a fresh
# clone of its own, and compares the two folders byte for byte: every file and SHA256SUMS. The
# clones lie at paths of different lengths and the builds run one after the other, minutes
# apart, under different time zones, umasks and locales (and the second with a wrong
# SOURCE_DATE_EPOCH, which scripts/package must replace with the commit's time). A file that
# differs is named, and shown with diffoscope where it is installed (or else by its first
# differing bytes and its listing or PE header). Then check_release.sh checks the first
# release. Prints how long each step took.
#
# Usage: rebuild_and_check.sh
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
top=$(cd "$here/../.." && pwd)
commit=$(git -C "$top" rev-parse --verify HEAD)
if [ -n "$(git -C "$top" status --porcelain)" ]; then
    echo "The release is made from commit ${commit:0:12}: uncommitted changes are not in it."
fi

work=$(mktemp -d "${TMPDIR:-/tmp}/tarvello-release.XXXXXX")
trap 'rm -rf "$work"' EXIT
first=$work/1/tarvello
second=$work/second-build-from-a-folder-further-down/the-tree/tarvello
failures=0
fail() {
    echo "FAIL: $*"
    failures=$((failures + 1))
}

# build CLONE TZ UMASK LOCALE [VARIABLE=VALUE...]: the release of the commit, made in CLONE.
build() {
    local clone=$1 zone=$2 mask=$3 locale=$4 started=$SECONDS
    shift 4
    git clone --quiet --no-checkout "$top" "$clone"
    git -C "$clone" -c advice.detachedHead=false checkout --quiet "$commit"
    if ! (cd "$clone" && umask "$mask" && env TZ="$zone" LC_ALL="$locale" "$@" scripts/package \
            >"$clone.log" 2>&1); then
        cat "$clone.log"
        echo "FAIL: scripts/package in $clone"
        exit 1
    fi
    echo "release made in $clone (TZ=$zone, umask $mask, LC_ALL=$locale): $((SECONDS - started)) s"
}
started=$SECONDS
build "$first" UTC 022 C.UTF-8
build "$second" Pacific/Kiritimati 077 C SOURCE_DATE_EPOCH=1

# explain A B: where two files differ.
explain() {
    if command -v diffoscope >/dev/null; then
        diffoscope --text - "$1" "$2" | head -n 60 || true
        return
    fi
    echo "    (diffoscope is not installed: the first differences)"
    cmp "$1" "$2" | sed 's/^/    /' || true
    echo "    $(cmp -l "$1" "$2" 2>/dev/null | wc -l) bytes differ; sizes $(stat -c %s "$1") and $(stat -c %s "$2")"
    case $1 in
        *SHA256SUMS) diff "$1" "$2" | sed 's/^/    /' ;;
        *.deb) diff <(dpkg-deb -c "$1") <(dpkg-deb -c "$2") | head -n 20 | sed 's/^/    /' ;;
        *.tar.gz) diff <(tar -tvzf "$1") <(tar -tvzf "$2") | head -n 20 | sed 's/^/    /' ;;
        *.exe) diff <(x86_64-w64-mingw32-objdump -p "$1") <(x86_64-w64-mingw32-objdump -p "$2") \
            | head -n 20 | sed 's/^/    /' ;;
    esac
}

compared=$SECONDS
a=$(ls -d "$first"/build/dist/tarvello-*)
b=$(ls -d "$second"/build/dist/tarvello-*)
[ "${a#"$first"}" = "${b#"$second"}" ] || fail "the two releases are named differently: $a and $b"
names=$(cd "$a" && ls -A | LC_ALL=C sort)
[ "$names" = "$(cd "$b" && ls -A | LC_ALL=C sort)" ] \
    || fail "the two releases hold different files: $(echo $names) and $(cd "$b" && echo $(ls -A))"
for name in $names; do
    if [ -f "$b/$name" ] && cmp -s "$a/$name" "$b/$name"; then
        echo "same bytes: $name ($(stat -c %s "$a/$name") bytes)"
    else
        fail "$name differs between the two builds"
        if [ -f "$b/$name" ]; then
            explain "$a/$name" "$b/$name" || true
        fi
    fi
done
echo "compared in $((SECONDS - compared)) s"

checked=$SECONDS
"$here/check_release.sh" "$a" "$commit" || failures=$((failures + 1))
echo "checked in $((SECONDS - checked)) s; the release test took $((SECONDS - started)) s in all"
[ "$failures" -eq 0 ]
