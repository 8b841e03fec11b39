#!/usr/bin/python3
"""Waits until the control a screen reader reads as focused in a running
program has the given name and holds the given text, as after a search that
found a sig.

Usage: atspi_focus.py PID NAME TEXT. Exits 1, naming what has the focus,
when that does not come within 20 seconds."""
import sys
import time

import pyatspi


def focused(pid):
    for app in pyatspi.Registry.getDesktop(0):
        if app is None or app.get_process_id() != pid:
            continue
        for window in app:
            found = pyatspi.findDescendant(window, lambda n: n.getState().contains(pyatspi.STATE_FOCUSED))
            if found is not None:
                return found
    return None


def text_of(node):
    try:
        text = node.queryText()
        return text.getText(0, text.characterCount)
    except NotImplementedError:
        return ""


def main():
    pid, name, wanted = int(sys.argv[1]), sys.argv[2], sys.argv[3]
    deadline = time.monotonic() + 20
    seen = "nothing"
    while time.monotonic() < deadline:
        node = focused(pid)
        if node is not None:
            seen = f"{node.getRoleName()} {node.name!r} holding {text_of(node)!r}"
            if node.name == name and wanted in text_of(node):
                print(f"focused: {seen}")
                return 0
        time.sleep(0.2)
    print(f"the focus is on {seen}, not on {name!r} holding {wanted!r}")
    return 1


if __name__ == "__main__":
    sys.exit(main())
