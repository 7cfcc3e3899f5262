#!/usr/bin/env python3
"""Checks the accessibility tree of the calculator window as a screen reader reads it over
AT-SPI, after a calculation of 1000 at 25 %: the window is a frame named by its caption,
every control a screen reader visits has a name, entry fields are named by their prompts,
copy buttons by their tooltips and described by the result they copy, the link button by its
text, and result fields by their row and present value. Usage: check_accessibility.py
APPLICATION-NAME"""
import sys
import time

import pyatspi

VISITED_ROLES = {"push button", "text", "radio button", "label"}

EXPECTED = [
    # role, name, text (None: no text interface expected)
    ("push button", "Lukk", None),
    ("text", "MVA Sats", "25.00"),
    ("text", "Belop", "1.000,00"),
    ("push button", "Regn ut", None),
    ("push button", "Kopier MVA til utklipstavlen", None),
    ("push button", "Kopier beløp ink.MVA. til utklipstavlen.", None),
    ("push button", "Kopier beløp eksl.MVA til utklipstavlen", None),
    ("radio button", "inkl.MVA.", None),
    ("radio button", "eksl.MVA.", None),
    ("push button", "© 2026 Tarvello – tarvello.no", None),
]
# Each result: its row and value as the result field's name, and as the description of the
# copy button named by the tooltip, so that tabbing to the button reads the value.
RESULTS = [
    ("MVA. 200,00", "Kopier MVA til utklipstavlen"),
    ("Inkl. MVA. 1.000,00", "Kopier beløp ink.MVA. til utklipstavlen."),
    ("Eksl. MVA. 800,00", "Kopier beløp eksl.MVA til utklipstavlen"),
]


def find_app(name, seconds=10.0):
    deadline = time.time() + seconds
    while time.time() < deadline:
        for app in pyatspi.Registry.getDesktop(0):
            if app is not None and app.name == name:
                return app
        time.sleep(0.1)
    return None


def nodes(node):
    yield node
    for child in node:
        if child is not None:
            yield from nodes(child)


def text_of(node):
    try:
        return node.queryText().getText(0, -1)
    except NotImplementedError:
        return None


def main():
    app = find_app(sys.argv[1])
    if app is None:
        print("the program is not on the accessibility bus")
        return 1
    seen = [(n.getRoleName(), n.name, text_of(n), n.description) for n in nodes(app)]
    failures = []
    for role, name, text in EXPECTED:
        matches = [s for s in seen if s[0] == role and s[1] == name]
        if not matches:
            failures.append(f"no {role} named {name!r}")
        elif text is not None and matches[0][2] != text:
            failures.append(f"{role} {name!r} holds {matches[0][2]!r}, expected {text!r}")
    for spoken, button in RESULTS:
        if not any(s[0] == "label" and s[1] == spoken for s in seen):
            failures.append(f"no result field named {spoken!r}")
        if not any(s[0] == "push button" and s[1] == button and s[3] == spoken for s in seen):
            failures.append(f"the button {button!r} is not described as {spoken!r}")
    if not any(s[0] == "frame" and s[1] == "Tarvello" for s in seen):
        failures.append("no frame named 'Tarvello': " + repr([s[:2] for s in seen[:3]]))
    for role, name, _, _ in seen:
        if role in VISITED_ROLES and not name.strip():
            failures.append(f"a {role} without a name")
    for failure in failures:
        print("accessibility:", failure)
    print(f"accessibility: {len(seen)} nodes read, {len(failures)} problems")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
