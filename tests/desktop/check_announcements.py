#!/usr/bin/env python3
"""Listens on AT-SPI as a screen reader does while the calculator calculates 1000 at 25 % and
then has "12a" refused, and checks that each was announced once: a notification of the
calculator's shown with the text to speak, the focus staying in the amount field.
Usage: check_announcements.py APPLICATION-NAME"""
import subprocess
import sys

import pyatspi
from gi.repository import GLib

EXPECTED = [
    "Eksl. MVA. 800,00, MVA. 200,00, Inkl. MVA. 1.000,00",
    "Belop: ikke godtatt, satt tilbake til 1.000,00",
]
# What the user does, and how long to wait after it (ms); the refusal is the last.
STEPS = [
    (["xdotool", "type", "--delay", "20", "1000"], 300),
    (["xdotool", "key", "Return"], 800),
    (["xdotool", "type", "--delay", "20", "12a"], 300),
    (["xdotool", "key", "Tab"], 800),
]


def main():
    app_name = sys.argv[1]
    shown = []
    focused = []  # (step, name)
    step = [0]

    def on_event(event):
        source = event.source
        try:
            if source.getApplication().name != app_name:
                return
            if event.type.startswith("object:state-changed:showing") and event.detail1 == 1:
                shown.append((source.getRoleName(), source.name))
            elif event.type.startswith("object:state-changed:focused") and event.detail1 == 1:
                focused.append((step[0], source.name))
        except Exception:  # an object may be gone by the time it is read
            pass

    pyatspi.Registry.registerEventListener(
        on_event, "object:state-changed:showing", "object:state-changed:focused")

    steps = list(STEPS)

    def next_step():
        if not steps:
            pyatspi.Registry.stop()
            return False
        command, wait = steps.pop(0)
        step[0] += 1
        subprocess.run(command, check=True)
        GLib.timeout_add(wait, next_step)
        return False

    GLib.timeout_add(500, next_step)
    GLib.timeout_add(20000, lambda: pyatspi.Registry.stop() or False)
    pyatspi.Registry.start()

    notifications = [name for role, name in shown if role == "notification"]
    failures = []
    if notifications != EXPECTED:
        failures.append(f"notifications shown: {notifications!r}, expected {EXPECTED!r}")
    # The refusal puts the value back without the focus going anywhere.
    moved = [name for at, name in focused if at == len(STEPS)]
    if moved:
        failures.append(f"after the refusal the focus went to {moved!r}")
    for failure in failures:
        print("announcements:", failure)
    print(f"announcements: {len(notifications)} notifications heard, {len(failures)} problems")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
