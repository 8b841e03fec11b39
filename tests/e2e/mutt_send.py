#!/usr/bin/env python3
"""Sends one message with a real mutt (or neomutt) in a pseudo-terminal.

mutt appends a signature only when it runs on a terminal, so it is started
on one: the recipient and the subject come from the command line (Enter
takes each at its prompt), the editor is `true` (the draft keeps the signature mutt put in), and `y` is
pressed at the compose menu. The muttrc names the sendmail script that
stores the message.

    mutt_send.py MUTT MUTTRC

Exit status 0 once mutt has ended by itself, 1 when it did not reach the
compose menu or did not end within the time allowed.
"""
import os
import pty
import select
import sys
import time

TIMEOUT_SECONDS = 60


def main():
    mutt, muttrc = sys.argv[1], sys.argv[2]
    env = dict(os.environ, TERM="xterm", LANG="C.UTF-8", LC_ALL="C.UTF-8", COLUMNS="100", LINES="30")
    pid, fd = pty.fork()
    if pid == 0:
        os.execvpe(mutt, [mutt, "-n", "-F", muttrc, "-s", "Tessivo test", "someone@example.org"], env)
    screen = b""
    pressed = False
    answered = set()
    deadline = time.monotonic() + TIMEOUT_SECONDS
    while time.monotonic() < deadline:
        ready, _, _ = select.select([fd], [], [], 0.2)
        if ready:
            try:
                chunk = os.read(fd, 65536)
            except OSError:  # the terminal is closed once mutt has ended
                chunk = b""
            if not chunk:
                break
            screen += chunk
        # mutt offers the recipient and the subject from the command line
        # for editing first: Enter takes each as it is.
        for prompt in (b"To:", b"Subject:"):
            if prompt in screen and prompt not in answered:
                answered.add(prompt)
                os.write(fd, b"\r")
        # The compose menu's help line.
        if not pressed and b"y:Send" in screen:
            os.write(fd, b"y")
            pressed = True
        done, status = os.waitpid(pid, os.WNOHANG)
        if done:
            break
    else:
        os.kill(pid, 9)
        os.waitpid(pid, 0)
        sys.stderr.write("mutt did not end in time; its screen:\n" + screen.decode("utf-8", "replace")[-3000:])
        return 1
    if not pressed:
        sys.stderr.write("mutt did not reach the compose menu; its screen:\n"
                         + screen.decode("utf-8", "replace")[-3000:])
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
