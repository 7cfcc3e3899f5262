#!/usr/bin/env bash
# Checks Windows programs as their PE headers show them (x86_64-w64-mingw32-objdump -p): a GUI
# program (no console window), DEP (NX_COMPAT), ASLR with high-entropy addresses
# (DYNAMIC_BASE, HIGH_ENTROPY_VA, and a base relocation table, without which Windows cannot
# move the program and loads it at its fixed base whatever the flags say), a manifest embedded
# as a resource, and imports from Windows's own DLLs alone (nothing to ship beside it).
# Prints one line per program; a failed check prints FAIL and the exit code is 1.
#
# Usage: pe_check.sh [--fixed-base] PROGRAM.exe...
#   --fixed-base  the programs are NSIS installers or uninstallers: NSIS's prebuilt stub is
#                 linked without relocations, so it keeps its base. The flags are still
#                 checked; the missing table is named, not failed.
set -euo pipefail
fixed_base=false
if [ "${1:-}" = --fixed-base ]; then
    fixed_base=true
    shift
fi
[ $# -gt 0 ] || { echo "usage: pe_check.sh [--fixed-base] PROGRAM.exe..." >&2; exit 2; }

# DLLs every Windows 10 and 11 has in its system folder.
system_dlls=(advapi32 comctl32 comdlg32 gdi32 kernel32 msvcrt ole32 oleacc oleaut32 shell32 shlwapi
    user32 uxtheme version)

failures=0
for program in "$@"; do
    name=$(basename "$program")
    fail() {
        echo "FAIL: $name: $*"
        failures=$((failures + 1))
    }
    if ! headers=$(x86_64-w64-mingw32-objdump -p "$program" 2>&1); then
        fail "not a PE file: $headers"
        continue
    fi
    field() { sed -n "s/^$1[[:space:]]\+//p" <<<"$headers" | head -n 1; }
    failed_before=$failures

    [[ $(field Subsystem) == *"(Windows GUI)"* ]] || fail "subsystem $(field Subsystem), not Windows GUI"
    for flag in NX_COMPAT DYNAMIC_BASE HIGH_ENTROPY_VA; do
        grep -qw "$flag" <<<"$(sed -n '/^DllCharacteristics/,/^[^[:space:]]/p' <<<"$headers")" \
            || fail "DllCharacteristics $(field DllCharacteristics) without $flag"
    done
    # The relocation table: a directory entry of non-zero size, and not marked stripped.
    read -r _ _ _ relocation_size _ < <(grep 'Base Relocation Directory' <<<"$headers") || relocation_size=0
    if [ "$((16#${relocation_size:-0}))" -eq 0 ] \
            || sed -n '/^Characteristics/,/^$/p' <<<"$headers" | grep -q 'relocations stripped'; then
        if $fixed_base; then
            aslr="ASLR and high-entropy flags, but no relocation table (NSIS's stub): loaded at its fixed base"
        else
            fail "no base relocation table: Windows cannot move it, so ASLR does not apply"
        fi
    else
        aslr="ASLR with high-entropy addresses ($((16#$relocation_size)) bytes of relocations)"
    fi
    # A manifest: an RT_MANIFEST (24) entry in the resource directory's top-level table, and
    # the manifest's text in the file.
    grep -qE '^[0-9a-f]+   Entry: ID: 0x000018,' <<<"$headers" && grep -aq '<assembly' "$program" \
        || fail "no manifest resource"
    imports=$(sed -n 's/^[[:space:]]*DLL Name: //p' <<<"$headers" | tr '[:upper:]' '[:lower:]' | sort -u)
    [ -n "$imports" ] || fail "no imports found"
    for dll in $imports; do
        [[ " ${system_dlls[*]} " == *" ${dll%.dll} "* ]] || fail "imports $dll, not a DLL of Windows itself"
    done

    [ "$failures" -eq "$failed_before" ] || continue
    echo "$name: Windows GUI; DEP; $aslr; manifest; imports $(tr '\n' ' ' <<<"$imports" | sed 's/ $//')"
done
[ "$failures" -eq 0 ]
