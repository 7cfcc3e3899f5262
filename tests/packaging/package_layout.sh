#!/usr/bin/env bash
# Builds the Debian package from this build tree, unpacks it into a temporary root as dpkg
# would install it, and checks that every file is where the desktop and man look for it, that
# the control file declares what the program needs and that lintian finds nothing to say.
# Usage: package_layout.sh CPACK-CONFIG
set -euo pipefail
config=$1
id=no.tarvello.Tarvello
component=no.tarvello.tarvello
icon_sizes=(16 24 32 48 64 128 256)

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0
fail() {
    echo "FAIL: $*"
    failures=$((failures + 1))
}

if ! cpack --config "$config" -B "$work/out" >"$work/cpack.log" 2>&1; then
    cat "$work/cpack.log"
    echo "FAIL: cpack could not build the package"
    exit 1
fi
debs=("$work"/out/*.deb)
[ ${#debs[@]} -eq 1 ] && [ -f "${debs[0]}" ] || { echo "FAIL: expected one .deb, found: ${debs[*]}"; exit 1; }
deb=${debs[0]}
root=$work/root
dpkg-deb -x "$deb" "$root"

# Exactly these files, nothing more: no headers, libraries or test programs slip in.
expected=(
    usr/bin/tarvello
    usr/share/applications/$id.desktop
    usr/share/doc/tarvello/changelog.gz
    usr/share/doc/tarvello/copyright
    usr/share/icons/hicolor/scalable/apps/$id.svg
    usr/share/man/man1/tarvello.1.gz
    usr/share/metainfo/$component.metainfo.xml)
for n in "${icon_sizes[@]}"; do
    expected+=("usr/share/icons/hicolor/${n}x${n}/apps/$id.png")
done
if ! diff <(printf '%s\n' "${expected[@]}" | sort) <(cd "$root" && find . ! -type d | sed 's|^\./||' | sort) \
        >"$work/files.diff"; then
    fail "the package's files differ from those expected (< expected, > in the package):"
    sed 's/^/    /' "$work/files.diff"
fi

program=$root/usr/bin/tarvello
[ -x "$program" ] && [ "$(head -c 4 "$program" | od -An -c | tr -d ' ')" = '177ELF' ] \
    || fail "usr/bin/tarvello is not an executable program"

# The desktop entry starts a program the package installs and names the icon the theme
# folders hold.
entry=$root/usr/share/applications/$id.desktop
if [ -f "$entry" ]; then
    exec_line=$(sed -n 's/^Exec=//p' "$entry")
    [ -x "$root/usr/bin/${exec_line%% *}" ] || fail "Exec=$exec_line is not a program in usr/bin"
    icon=$(sed -n 's/^Icon=//p' "$entry")
    [ "$icon" = "$id" ] || fail "Icon=$icon, expected $id"
fi

# Each PNG is as large as its folder says (width and height from its IHDR chunk).
for n in "${icon_sizes[@]}"; do
    png=$root/usr/share/icons/hicolor/${n}x${n}/apps/$id.png
    [ -f "$png" ] || continue
    read -r w3 w2 w1 w0 h3 h2 h1 h0 < <(od -An -tu1 -j16 -N8 "$png")
    size="$(((w3 << 24) | (w2 << 16) | (w1 << 8) | w0))x$(((h3 << 24) | (h2 << 16) | (h1 << 8) | h0))"
    [ "$size" = "${n}x${n}" ] || fail "${n}x${n}/apps/$id.png is $size"
done

# The manual page renders without a warning, as man shows it.
page=$root/usr/share/man/man1/tarvello.1.gz
if [ -f "$page" ]; then
    if ! warnings=$(LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -E UTF-8 -l -Tutf8 -Z "$page" 2>&1 >/dev/null) \
            || [ -n "$warnings" ]; then
        fail "man tarvello.1.gz: ${warnings:-failed}"
    fi
fi

# The metainfo, checked where it is installed: this also finds the desktop entry it launches.
if ! report=$(appstreamcli validate-tree --no-net --strict "$root" 2>&1); then
    fail "appstreamcli validate-tree: $report"
fi

# Debian's own checks of a package find nothing to say (errors and warnings; it notes when it
# runs as root, which is not about the package).
status=0
report=$(lintian --fail-on error,warning "$deb" 2>&1) || status=$?
report=$(grep -v '^running with root privileges' <<<"$report" || true)
[ "$status" -eq 0 ] && [ -z "$report" ] || fail "lintian (exit code $status): $report"

field() { dpkg-deb --field "$deb" "$1"; }
[ "$(field Package)" = tarvello ] || fail "Package: $(field Package)"
[ "$(field Architecture)" = "$(dpkg --print-architecture)" ] || fail "Architecture: $(field Architecture)"
for name in Maintainer Description Section Homepage Version; do
    [ -n "$(field "$name")" ] || fail "no $name in the control file"
done
# Names in a dependency list, without versions or alternatives' separators.
names() { tr ',|' '\n\n' | sed 's/(.*)//; s/^ *//; s/ *$//' | sed '/^$/d'; }
depends=$(field Depends | names)
for needed in libqt6core6 libqt6gui6 libqt6widgets6 fonts-liberation2; do
    grep -qx "$needed" <<<"$depends" || fail "Depends does not name $needed: $(field Depends)"
done
grep -qx xdg-utils < <(field Recommends | names) || fail "Recommends does not name xdg-utils"

# One version everywhere: the package, its changelog's latest entry, the metainfo's latest release.
version=$(field Version)
changelog=$root/usr/share/doc/tarvello/changelog.gz
if [ -f "$changelog" ]; then
    gzip -dc "$changelog" >"$work/changelog"
    logged=$(dpkg-parsechangelog -l "$work/changelog" -S Version 2>&1) || true
    [ "$logged" = "$version" ] || fail "the changelog's latest version is $logged, the package's $version"
fi
released=$(grep -o '<release version="[^"]*"' "$root/usr/share/metainfo/$component.metainfo.xml" | head -n 1 | cut -d'"' -f2) \
    || true
[ "$released" = "$version" ] || fail "the metainfo's latest release is $released, the package's $version"
if [ -f "$page" ]; then
    title=$(gzip -dc "$page" | grep '^\.TH ')
    [[ $title == *"\"Tarvello $version\""* ]] || fail "the manual page's title line is not version $version's: $title"
fi

if [ "$failures" -gt 0 ]; then
    echo "$failures check(s) of $(basename "$deb") failed"
    exit 1
fi
echo "$(basename "$deb"): $(stat -c %s "$deb") bytes, files and control as expected"
