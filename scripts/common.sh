# Shared by the scripts: the Debian packages the project needs, and their installation.
# Sourced, not run.

# To build the program and its tests.
BUILD_PACKAGES=(g++ cmake ninja-build pkg-config libgtest-dev libgmock-dev libbenchmark-dev clang-format
    qt6-base-dev fonts-liberation2)

# To drive and look at the real window: an X server, a window manager, input and clipboard
# tools, screenshots.
DESKTOP_TEST_PACKAGES=(xvfb x11-utils openbox xdotool xclip wmctrl imagemagick
    dbus at-spi2-core python3-pyatspi)

# For scripts/screenshot alone, to take pictures in other styles and palettes: the Adwaita
# style and qt6ct (a platform theme that sets a colour scheme from a file). The tests need
# neither.
SCREENSHOT_PACKAGES=(adwaita-qt6 qt6ct)

# To build the Debian package (dpkg-shlibdeps works out its library dependencies), to check
# the desktop entry, the AppStream metainfo, the manual page and the whole package (lintian),
# and to make a release's source archive (git archive).
PACKAGING_PACKAGES=(dpkg-dev desktop-file-utils appstream man-db lintian git)

# To build the start-up benchmark's X client: it watches windows being drawn (DAMAGE) and
# types into them (XTest).
STARTUP_BENCH_PACKAGES=(libx11-dev libxdamage-dev libxtst-dev)

# To build and run the fuzzers: clang and its runtime libraries (libFuzzer, the sanitizers).
FUZZ_PACKAGES=(clang libclang-rt-14-dev)

# To cross-build the Windows program and its tests (mingw-w64 with the POSIX thread model, and
# GoogleTest's sources to build with it), run them under Wine with its fonts on an X display of
# their own (the window's tests), drive the program there (input, clipboard and window tools, and
# Xlib for the bell counter built for this machine), and build the installer.
WINDOWS_PACKAGES=(g++-mingw-w64-x86-64-posix googletest wine wine64 fonts-wine nsis
    xvfb x11-utils openbox xdotool xclip wmctrl g++ libx11-dev)

# Installs the named Debian packages that are missing; prints nothing when all are present.
ensure_packages() {
    local missing=() package
    for package in "$@"; do
        dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q 'install ok installed' \
            || missing+=("$package")
    done
    [ ${#missing[@]} -eq 0 ] && return 0

    local sudo=()
    if [ "$(id -u)" -ne 0 ]; then
        command -v sudo >/dev/null || { echo "Need root (or sudo) to install: ${missing[*]}" >&2; return 1; }
        sudo=(sudo)
    fi
    echo "Installing Debian packages: ${missing[*]}"
    local attempt
    for attempt in 1 2 3; do
        if "${sudo[@]}" apt-get update -qq \
            && DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get install -y -qq \
                --no-install-recommends "${missing[@]}" >/dev/null; then
            return 0
        fi
        echo "apt-get failed (attempt $attempt); trying again" >&2
        sleep $((attempt * 5))
    done
    return 1
}
