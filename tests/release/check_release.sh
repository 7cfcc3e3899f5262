#!/usr/bin/env bash
# Checks a release folder as scripts/package makes it: its files and their checksums, the
# source archive's commit, every checker of the Debian package and of what it installs
# (lintian -I --pedantic, appstreamcli validate --pedantic, desktop-file-validate,
# man --warnings: each must say nothing at all), the Linux program's hardening, one version
# everywhere, and the two Windows programs' PE headers (pe_check.sh).
#
# Usage: check_release.sh RELEASE-FOLDER [COMMIT]
set -euo pipefail
dir=$(cd "$1" && pwd)
commit=${2:-}
here=$(cd "$(dirname "$0")" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0
fail() {
    echo "FAIL: $*"
    failures=$((failures + 1))
}
# shows LABEL OUTPUT: prints what a checker said, or that it said nothing.
shows() {
    if [ -n "$2" ]; then
        printf '%s:\n%s\n' "$1" "$(sed 's/^/    /' <<<"$2")"
    else
        echo "$1: nothing"
    fi
}

archive=$(cd "$dir" && ls tarvello-*.tar.gz 2>/dev/null | head -n 1)
version=${archive#tarvello-}
version=${version%.tar.gz}
[[ $version =~ ^[0-9]+\.[0-9]+\.[0-9]+$ ]] || { echo "FAIL: no source archive tarvello-X.Y.Z.tar.gz in $dir"; exit 1; }
deb=tarvello_${version}_amd64.deb
setup=tarvello-$version-setup.exe
files=("tarvello-$version.tar.gz" "$deb" tarvello.exe "$setup")

# --- The folder and its checksums ---
[ "$(cd "$dir" && ls -A | LC_ALL=C sort)" = "$(printf '%s\n' "${files[@]}" SHA256SUMS | LC_ALL=C sort)" ] \
    || fail "the release folder holds: $(cd "$dir" && ls -A | tr '\n' ' ')"
[ "$(awk '{print $2}' "$dir/SHA256SUMS")" = "$(printf '%s\n' "${files[@]}")" ] \
    || fail "SHA256SUMS does not list the four files: $(cat "$dir/SHA256SUMS")"
(cd "$dir" && sha256sum --check --strict --quiet SHA256SUMS) || fail "sha256sum -c SHA256SUMS"

# --- The source archive: the commit's tree under tarvello-<version>/ ---
if [ -n "$commit" ]; then
    archived=$(gzip -dc "$dir/tarvello-$version.tar.gz" | git get-tar-commit-id || true)
    [ "$archived" = "$commit" ] || fail "the source archive is of commit '$archived', not $commit"
fi
tar -tzf "$dir/tarvello-$version.tar.gz" | grep -x "tarvello-$version/NEWS" >/dev/null \
    || fail "the source archive has no tarvello-$version/NEWS"

# --- The Debian package and what it installs: every checker says nothing ---
# (lintian notes on standard error that it runs as root: that is not about the package.)
status=0
report=$(lintian -I --pedantic "$dir/$deb" 2>&1) || status=$?
report=$(grep -v '^running with root privileges' <<<"$report" || true)
shows "lintian -I --pedantic $deb" "$report"
[ "$status" -eq 0 ] && [ -z "$report" ] || fail "lintian (exit code $status)"

root=$work/root
dpkg-deb -x "$dir/$deb" "$root"
entry=$root/usr/share/applications/no.tarvello.Tarvello.desktop
metainfo=$root/usr/share/metainfo/no.tarvello.tarvello.metainfo.xml
page=$root/usr/share/man/man1/tarvello.1.gz

report=$(desktop-file-validate "$entry" 2>&1) || fail "desktop-file-validate (exit code $?)"
shows "desktop-file-validate ${entry#"$root"}" "$report"
[ -z "$report" ] || fail "desktop-file-validate"

# appstreamcli always prints a summary line; with nothing to say it is this one alone.
success='✔ Validation was successful.'
report=$(appstreamcli validate --pedantic --no-net "$metainfo" 2>&1) || fail "appstreamcli validate (exit code $?)"
report=$(grep -vxF "$success" <<<"$report" || true)
shows "appstreamcli validate --pedantic --no-net ${metainfo#"$root"}" "$report"
[ -z "$report" ] || fail "appstreamcli validate"
# The installed tree too: the metainfo together with the entry it launches.
report=$(appstreamcli validate-tree --pedantic --no-net "$root" 2>&1) || fail "appstreamcli validate-tree (exit code $?)"
report=$(grep -vxF "$success" <<<"$report" || true)
shows "appstreamcli validate-tree --pedantic --no-net (the package's files)" "$report"
[ -z "$report" ] || fail "appstreamcli validate-tree"

report=$(LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -E UTF-8 -l -Tutf8 -Z "$page" 2>&1 >/dev/null) \
    || fail "man (exit code $?)"
shows "man --warnings ${page#"$root"}" "$report"
[ -z "$report" ] || fail "man --warnings"

# --- The Linux program's hardening, as its ELF headers show it ---
program=$root/usr/bin/tarvello
header=$(readelf -hW "$program")
segments=$(readelf -lW "$program")
dynamic=$(readelf -dW "$program")
hardening=()
grep -q 'Type:.*DYN' <<<"$header" && grep -q 'FLAGS_1.*PIE' <<<"$dynamic" \
    && hardening+=("PIE") || fail "usr/bin/tarvello is not a position-independent executable"
grep -q GNU_RELRO <<<"$segments" && grep -qE '\(FLAGS\).*BIND_NOW|FLAGS_1.*NOW' <<<"$dynamic" \
    && hardening+=("full RELRO (GNU_RELRO, BIND_NOW)") || fail "usr/bin/tarvello has no full RELRO"
grep GNU_STACK <<<"$segments" | grep -qv RWE \
    && hardening+=("non-executable stack") || fail "usr/bin/tarvello has an executable stack"
symbols=$(readelf --dyn-syms -W "$program" | awk '$7 == "UND" {sub(/@.*/, "", $8); print $8}' | sort -u)
grep -qx __stack_chk_fail <<<"$symbols" \
    && hardening+=("stack protector") || fail "usr/bin/tarvello calls no stack protector"
fortified=$(grep -E '^__.*_chk$' <<<"$symbols" | grep -vx __stack_chk_fail | tr '\n' ' ' || true)
[ -n "$fortified" ] && hardening+=("fortified (${fortified% })") || fail "usr/bin/tarvello calls no fortified function"
echo "usr/bin/tarvello: $(IFS=';'; echo "${hardening[*]}" | sed 's/;/; /g')"

# --- One version everywhere ---
[ "$(dpkg-deb --field "$dir/$deb" Version)" = "$version" ] || fail "the package's version is not $version"
released=$(grep -o '<release version="[^"]*"' "$metainfo" | head -n 1 | cut -d'"' -f2 || true)
[ "$released" = "$version" ] || fail "the metainfo's latest release is '$released', not $version"
# (Each text is read whole before it is searched: grep -q on a pipe would end the writer early.)
title=$(gzip -dc "$page" | grep '^\.TH ' || true)
[[ $title == *"\"Tarvello $version\""* ]] || fail "the manual page's title does not name $version: $title"
logged=$(gzip -dc "$root/usr/share/doc/tarvello/changelog.gz" | sed -n 1p)
[[ $logged == "tarvello ($version) "* ]] || fail "the changelog's latest entry is not $version: $logged"
# The version resources of both Windows programs (UTF-16 strings).
for exe in tarvello.exe "$setup"; do
    grep -qx "$version" <<<"$(strings -a -el "$dir/$exe")" || fail "$exe has no version resource of $version"
done

# --- The Windows programs ---
"$here/pe_check.sh" "$dir/tarvello.exe" || fail "tarvello.exe's PE header"
"$here/pe_check.sh" --fixed-base "$dir/$setup" || fail "$setup's PE header"

if [ "$failures" -gt 0 ]; then
    echo "$failures check(s) of the release $version failed"
    exit 1
fi
echo "release $version: every checker says nothing, every check passed"
