#!/usr/bin/python3
"""Asks a running program over the accessibility bus, as a screen reader does.

Usage:
  atspi_probe.py showing PID TITLE NAME
      waits up to 20 seconds for a control named NAME to show in the window TITLE
  atspi_probe.py text PID TITLE NAME TEXT
      waits up to 20 seconds for the control named NAME in the window TITLE
      to hold TEXT
  atspi_probe.py answers PID TITLE SECONDS LIMIT_MS
      asks the window TITLE for its place on the screen again and again for
      SECONDS; fails when more than one answer in ten took longer than
      LIMIT_MS, or any took five times as long. A window that stands still
      misses every answer; on a machine busy with other work the odd one is
      late however the window behaves.
Exits 1 on failure, saying why."""
import sys
import time

import pyatspi


def find_window(pid, title):
    deadline = time.monotonic() + 20
    while time.monotonic() < deadline:
        for app in pyatspi.Registry.getDesktop(0):
            if app is None or app.get_process_id() != pid:
                continue
            for window in app:
                if window is not None and window.name == title:
                    return window
        time.sleep(0.1)
    return None


def showing(node, name):
    if node.name == name and node.getState().contains(pyatspi.STATE_SHOWING):
        return True
    return any(child is not None and showing(child, name) for child in node)


def text_of(node, name):
    if node.name == name:
        try:
            texts = node.queryText()
            return texts.getText(0, texts.characterCount)
        except NotImplementedError:
            return None
    for child in node:
        found = None if child is None else text_of(child, name)
        if found is not None:
            return found
    return None


def main():
    command, pid, title = sys.argv[1], int(sys.argv[2]), sys.argv[3]
    window = find_window(pid, title)
    if window is None:
        print(f"{title}: no such window of process {pid} on the accessibility bus")
        return 1
    if command == "showing":
        name = sys.argv[4]
        deadline = time.monotonic() + 20
        while time.monotonic() < deadline:
            if showing(window, name):
                return 0
            time.sleep(0.1)
        print(f"{title}: no control named {name!r} showed")
        return 1
    if command == "text":
        name, want = sys.argv[4], sys.argv[5]
        deadline = time.monotonic() + 20
        while time.monotonic() < deadline:
            if text_of(window, name) == want:
                return 0
            time.sleep(0.1)
        print(f"{title}: {name!r} holds {text_of(window, name)!r}, not {want!r}")
        return 1
    seconds, limit_ms = float(sys.argv[4]), float(sys.argv[5])
    took = []
    end = time.monotonic() + seconds
    while time.monotonic() < end:
        start = time.monotonic()
        window.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)  # never answered from a cache
        took.append((time.monotonic() - start) * 1000)
        time.sleep(0.02)
    late = sum(1 for ms in took if ms > limit_ms)
    print(f"{title}: {len(took)} questions, {late} answered after {limit_ms:.0f} ms, "
          f"the slowest in {max(took):.0f} ms")
    return 1 if late * 10 > len(took) or max(took) > 5 * limit_ms else 0


if __name__ == "__main__":
    sys.exit(main())
