#!/usr/bin/env python3
"""Sends messages with a real mutt (or neomutt) in a pseudo-terminal.

mutt appends a signature only when it runs on a terminal, so it is started
on one, on its index: `m` starts a message, the recipient and the subject
are typed at their prompts, the editor is `true` (the draft keeps the
signature mutt put in) and `y` at the compose menu sends it. With a BETWEEN
command a second message follows from the same mutt once the command has run,
so a signature changed in between must show in it. `q` ends mutt.

    mutt_send.py MUTT MUTTRC [BETWEEN]

Exit status 0 once mutt has sent every message and ended, 1 when a step did
not come within the time allowed (mutt's screen is then on stderr).
"""
import os
import pty
import select
import subprocess
import sys
import time

STEP_SECONDS = 30


class Terminal:
    def __init__(self, argv):
        env = dict(os.environ, TERM="xterm", COLUMNS="100", LINES="30")
        self.pid, self.fd = pty.fork()
        if self.pid == 0:
            os.execvpe(argv[0], argv, env)
        self.screen = b""
        self.seen = 0  # what the last step waited for lies before this

    def wait_for(self, text):
        """Waits until text shows after what the last step saw; False when it does not."""
        deadline = time.monotonic() + STEP_SECONDS
        while time.monotonic() < deadline:
            found = self.screen.find(text, self.seen)
            if found >= 0:
                self.seen = found + len(text)
                return True
            ready, _, _ = select.select([self.fd], [], [], 0.2)
            if ready:
                try:
                    chunk = os.read(self.fd, 65536)
                except OSError:  # the terminal is closed once mutt has ended
                    chunk = b""
                if not chunk:
                    return False
                self.screen += chunk
        return False

    def press(self, keys):
        os.write(self.fd, keys)

    def ended(self):
        deadline = time.monotonic() + STEP_SECONDS
        while time.monotonic() < deadline:
            self.wait_for(b"\0never")  # drains the terminal for a while
            done, _ = os.waitpid(self.pid, os.WNOHANG)
            if done:
                return True
        return False

    def give_up(self, step):
        os.kill(self.pid, 9)
        os.waitpid(self.pid, 0)
        sys.stderr.write("mutt: no %s; its screen:\n%s\n" % (step, self.screen.decode("utf-8", "replace")[-3000:]))
        return 1


def main():
    mutt, muttrc = sys.argv[1], sys.argv[2]
    between = sys.argv[3] if len(sys.argv) > 3 else None
    term = Terminal([mutt, "-n", "-F", muttrc])
    for message in range(2 if between else 1):
        if message:
            subprocess.run(between, shell=True, check=True)
        # The index's help line shows once; after a message "Mail sent" is on it.
        steps = [(b"m:Mail" if message == 0 else b"", b"m"), (b"To:", b"someone@example.org\r"),
                 (b"Subject:", b"Tessivo test\r"), (b"y:Send", b"y"), (b"Mail sent", b"")]
        for wanted, keys in steps:
            if not term.wait_for(wanted):
                return term.give_up("'%s' for message %d" % (wanted.decode(), message + 1))
            term.press(keys)
    term.press(b"q")
    if not term.ended():
        return term.give_up("end after 'q'")
    return 0


if __name__ == "__main__":
    sys.exit(main())
