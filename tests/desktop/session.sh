# A private X session for driving the real program: Xvfb on a free display, a window
# manager, and helpers to find windows. Sourced by the desktop tests and scripts/screenshot.
# Everything started here is stopped by stop_session (installed as an EXIT trap).

SESSION_PIDS=()

stop_session() {
    local pid
    for pid in "${SESSION_PIDS[@]}"; do
        kill "$pid" 2>/dev/null || true
    done
    for pid in "${SESSION_PIDS[@]}"; do
        wait "$pid" 2>/dev/null || true
    done
    SESSION_PIDS=()
}

# Starts Xvfb on a display number of its own choosing (so that sessions started at the same
# moment cannot pick the same one) and exports DISPLAY. The server never resets: by default it
# resets each time its last client leaves, and a client connecting just then (the window
# manager, while a probe like xprop comes and goes) is refused.
start_display() {
    local size=${1:-1024x768x24} numberFile display="" _
    numberFile=$(mktemp)
    Xvfb -displayfd 3 -screen 0 "$size" -nolisten tcp -noreset 3>"$numberFile" >/dev/null 2>&1 &
    SESSION_PIDS+=($!)
    for _ in $(seq 200); do
        if [ -z "$display" ] && [ -s "$numberFile" ]; then
            display=":$(tr -d '[:space:]' <"$numberFile")"
        fi
        if [ -n "$display" ] && DISPLAY=$display xdpyinfo >/dev/null 2>&1; then
            export DISPLAY=$display
            rm -f "$numberFile"
            return 0
        fi
        sleep 0.05
    done
    rm -f "$numberFile"
    echo "Xvfb did not start" >&2
    return 1
}

# Starts openbox and waits until it manages the screen (up to 30 s; it is started again
# should it end before that). What it said is shown if it never does.
start_window_manager() {
    local log attempt _
    log=$(mktemp)
    for attempt in 1 2; do
        openbox >>"$log" 2>&1 &
        local pid=$!
        SESSION_PIDS+=($pid)
        for _ in $(seq 600); do
            if xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id'; then
                rm -f "$log"
                return 0
            fi
            kill -0 "$pid" 2>/dev/null || break
            sleep 0.05
        done
    done
    echo "the window manager did not start:" >&2
    cat "$log" >&2
    rm -f "$log"
    return 1
}

# Prints the id of the first visible window with this exact title, waiting up to 30 s (a
# sanitizer build on a busy machine starts slowly).
wait_for_window() {
    local title=$1 id _
    for _ in $(seq 600); do
        id=$(xdotool search --onlyvisible --name "^${title}\$" 2>/dev/null | head -n 1 || true)
        if [ -n "$id" ]; then
            echo "$id"
            return 0
        fi
        sleep 0.05
    done
    echo "no window titled '$title' appeared" >&2
    return 1
}
