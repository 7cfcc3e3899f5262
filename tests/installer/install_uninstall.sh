#!/usr/bin/env bash
# Installs Tarvello with its installer, silently, in a fresh Wine prefix of its own, and checks
# what it put where: the program, the uninstaller, the Start-menu shortcut, the Apps & features
# entry. Then makes a settings file as the program would, uninstalls silently through the
# entry's QuietUninstallString, and checks that nothing of the program is left but the settings,
# and that no Wine process is left once the prefix is stopped.
#
# Usage: install_uninstall.sh WINE-PREFIX-SCRIPT SETUP.EXE PROGRAM.EXE VERSION FILE-TIME
#   PROGRAM.EXE is the file the installer was built around, stored with the time FILE-TIME
#   (seconds since 1970).
set -euo pipefail
wine_prefix=$1 setup=$2 program=$3 version=$4 file_time=$5
pe_check=$(dirname "$0")/../release/pe_check.sh

work=$(mktemp -d "${TMPDIR:-/tmp}/tarvello-installer.XXXXXX")
export TARVELLO_WINE_RUN=$work/run
# Silent installs show no window: the prefix needs no display of its own (whose X server and
# window manager would count as programs left running).
unset TARVELLO_WINE_WITH_DISPLAY
trap '"$wine_prefix" stop; rm -rf "$work"' EXIT
# shellcheck source-path=SCRIPTDIR source=common.sh
source "$(dirname "$0")/common.sh"

# The processes of the prefix, each as its pid and command line.
prefix_processes() {
    local proc args
    for proc in /proc/[0-9]*; do
        grep -qzxF "WINEPREFIX=$prefix" "$proc/environ" 2>/dev/null || continue
        args=$(tr '\0' ' ' 2>/dev/null <"$proc/cmdline") || continue
        echo "${proc#/proc/} $args"
    done
}
# Those that are neither Wine's server nor programs of the system folder (the services the
# prefix started with): the programs started in the prefix that have not ended.
programs_running() {
    prefix_processes | grep -vE '^[0-9]+ ([^ ]*/wineserver|C:\\windows\\system32\\)' || true
}
# The installer is a 64-bit program (x86-64 in its PE header) that asks for no administrator
# rights (its manifest's execution level), as its uninstaller.
# machine FILE: the machine field of a PE file's header, in hex.
machine() {
    local header
    header=$(od -An -tu4 -j60 -N4 "$1" | tr -d ' ')
    od -An -tx2 -j$((header + 4)) -N2 "$1" | tr -d ' '
}
[ "$(machine "$setup")" = 8664 ] || fail "setup.exe is not an x86-64 program: machine $(machine "$setup")"
grep -aq 'level="asInvoker"' "$setup" || fail "setup.exe's manifest does not run it as the user"
# A GUI program with DEP, the ASLR flags, its manifest and Windows's own DLLs, as the
# uninstaller it writes (NSIS's stubs are linked without relocations: named, not failed).
"$pe_check" --fixed-base "$setup" || fail "setup.exe's PE header"

start_prefix
prefix=$(unix_path 'C:\')
prefix=${prefix%/dosdevices/c:/}
[[ $(prefix_processes) == *wineserver* ]] || { echo "FAIL: cannot see the processes of $prefix"; exit 1; }
installation_paths

# --- Installing ---
wine_run "$setup" /S || fail "setup.exe /S exited with $? ($(cat "$work/err"))"

# The folder holds the program, unchanged, and the uninstaller: nothing else.
[ "$(cd "$installed" 2>/dev/null && ls -A | sort | tr '\n' ' ')" = "Uninstall.exe tarvello.exe " ] \
    || fail "$install_dir holds: $(ls -A "$installed" 2>&1 | tr '\n' ' ')"
cmp -s "$program" "$installed/tarvello.exe" || fail "the installed tarvello.exe is not the program"
installed_time=$(stat -c %Y "$installed/tarvello.exe" 2>/dev/null || true)
[ "$installed_time" = "$file_time" ] \
    || fail "the installed tarvello.exe's time is ${installed_time:-missing}, not the stored $file_time"
if [ -f "$installed/Uninstall.exe" ]; then
    [ "$(machine "$installed/Uninstall.exe")" = 8664 ] || fail "Uninstall.exe is not an x86-64 program"
    grep -aq 'level="asInvoker"' "$installed/Uninstall.exe" || fail "Uninstall.exe asks for more rights"
    "$pe_check" --fixed-base "$installed/Uninstall.exe" || fail "Uninstall.exe's PE header"
fi

# The shortcut starts the installed program: the path in its link information (the one text
# of the file in 8-bit characters that starts with a drive) is the program's.
if [ -f "$shortcut" ]; then
    target=$(strings -a -n 8 "$shortcut" | grep -i '^[a-z]:\\' || true)
    [ "${target,,}" = "${install_dir,,}\\tarvello.exe" ] \
        || fail "Tarvello.lnk starts '$target', not $install_dir\\tarvello.exe"
else
    fail "no Start-menu shortcut $shortcut"
fi

# The Apps & features entry, value for value (reg query's layout: four spaces, name, type,
# value). The size is the two files' in KB, rounded up.
bytes=$({ cat "$installed/tarvello.exe" "$installed/Uninstall.exe" 2>/dev/null || true; } | wc -c)
{
    printf '%s\n' "${key/#HKCU/HKEY_CURRENT_USER}"
    printf '    %s    %s    %s\n' \
        DisplayIcon REG_SZ "$install_dir\\tarvello.exe,0" \
        DisplayName REG_SZ Tarvello \
        DisplayVersion REG_SZ "$version" \
        EstimatedSize REG_DWORD "$(printf '0x%x' $(((bytes + 1023) / 1024)))" \
        InstallLocation REG_SZ "$install_dir" \
        NoModify REG_DWORD 0x1 \
        NoRepair REG_DWORD 0x1 \
        Publisher REG_SZ Tarvello \
        QuietUninstallString REG_SZ "\"$install_dir\\Uninstall.exe\" /S" \
        UninstallString REG_SZ "\"$install_dir\\Uninstall.exe\""
} >"$work/entry.expected"
: >"$work/entry"
if wine_run reg query "$key"; then
    grep -v '^$' "$work/out" >"$work/entry"
    if ! diff "$work/entry.expected" "$work/entry" >"$work/entry.diff"; then
        fail "the uninstall entry differs (< expected, > found):"
        sed 's/^/    /' "$work/entry.diff"
    fi
else
    fail "no uninstall entry $key"
fi
quiet=$(sed -n 's/^    QuietUninstallString    REG_SZ    //p' "$work/entry")

# The program's settings, as it leaves them, with the lock file that a copy ended while it wrote
# them leaves beside them.
mkdir -p "$settings"
printf '[Main]\r\nMaximize=No\r\nXPos=50\r\n' >"$settings/tarvello.INI"
: >"$settings/tarvello.INI.lock"
cp -p "$settings/tarvello.INI" "$settings/tarvello.INI.lock" "$work/"

# --- Uninstalling ---
# The uninstaller copies itself to %TEMP%, starts the copy and returns at once: wait for the
# folder to go and the copy to end.
if [[ $quiet =~ ^\"([^\"]+)\"\ (.*)$ ]]; then
    uninstaller=${BASH_REMATCH[1]}
    read -ra arguments <<<"${BASH_REMATCH[2]}"
    wine_run "$uninstaller" "${arguments[@]}" || fail "$quiet exited with $?"
else
    fail "QuietUninstallString is not a quoted program with arguments: '$quiet'"
fi
wait_until 30 test ! -e "$installed" || fail "$install_dir is still there after 30 s"
wait_until 30 test -z "$(programs_running)" || fail "still running after 30 s: $(programs_running)"

[ ! -e "$shortcut" ] || fail "the Start-menu shortcut is still there"
[ -d "${shortcut%/*}" ] || fail "the Start menu's Programs folder went too"
if wine_run reg query "$key"; then
    fail "the uninstall entry is still there: $(cat "$work/out")"
fi
[ "$(ls -A "$settings" 2>&1 | tr '\n' ' ')" = "tarvello.INI tarvello.INI.lock " ] \
    || fail "the settings folder holds: $(ls -A "$settings" 2>&1 | tr '\n' ' ')"
cmp -s "$work/tarvello.INI" "$settings/tarvello.INI" || fail "tarvello.INI changed"
cmp -s "$work/tarvello.INI.lock" "$settings/tarvello.INI.lock" || fail "tarvello.INI.lock changed"

# Nothing else on the disk or in the registry names the program.
left=$(cd "$prefix/drive_c" && find . -iname '*tarvello*' | grep -v '/AppData/Roaming/Tarvello' || true)
[ -z "$left" ] || fail "left on drive C: $left"
if wine_run regedit /e "$(printf 'Z:%s' "$work/registry.reg" | tr / '\\')"; then
    left=$(iconv -f UTF-16 -t UTF-8 "$work/registry.reg" | tr -d '\r' | grep -i tarvello || true)
    [ -z "$left" ] || fail "left in the registry: $left"
else
    fail "regedit /e could not export the registry"
fi

# --- No Wine process outlives the prefix ---
"$wine_prefix" stop
left=$(prefix_processes)
[ -z "$left" ] || fail "Wine processes of the prefix still running: $left"

verdict "installed and uninstalled"
