#!/usr/bin/python3
"""Reads a window of a running program from the accessibility bus and fails
on any control on screen that a keyboard can reach, or a user can press or
type into, but that a screen reader cannot name.

Usage: atspi_check.py PID TITLE. Prints each control it checked (role and
name) and a line of totals; exits 1 when such a control has no name or
the window is not found within 20 seconds."""
import sys
import time

import pyatspi


def find_window(pid, title):
    deadline = time.monotonic() + 20
    while time.monotonic() < deadline:
        desktop = pyatspi.Registry.getDesktop(0)
        for app in desktop:
            if app is None or app.get_process_id() != pid:
                continue
            for window in app:
                if window is not None and window.name == title:
                    return window
        time.sleep(0.2)
    return None


# The roles of controls that are pressed or typed into.
CONTROLS = {"push button", "toggle button", "check box", "radio button", "text", "password text", "link",
            "menu item", "combo box", "spin button", "slider"}


def walk(node, depth=0):
    yield node, depth
    for child in node:
        if child is not None:
            yield from walk(child, depth + 1)


def main():
    pid, title = int(sys.argv[1]), sys.argv[2]
    window = find_window(pid, title)
    if window is None:
        print(f"{title}: no such window of process {pid} on the accessibility bus")
        return 1
    checked = unnamed = 0
    for node, depth in walk(window):
        states = node.getState()
        role = node.getRoleName()
        name = (node.name or "").strip()
        print(f"{'  ' * depth}{role}: {name!r}")
        if not states.contains(pyatspi.STATE_SHOWING):
            continue
        if states.contains(pyatspi.STATE_FOCUSABLE) or role in CONTROLS:
            checked += 1
            if not name:
                unnamed += 1
                print(f"{'  ' * depth}^ NO NAME: {role}")
    print(f"{title}: {checked} controls checked, {unnamed} without a name")
    return 1 if unnamed else 0


if __name__ == "__main__":
    sys.exit(main())
