#!/usr/bin/env python3
"""An SMTP server on 127.0.0.1 that keeps every message it is given.

    smtp_sink.py FOLDER

Listens on a free port of 127.0.0.1 only and, once it accepts connections,
writes the port number to FOLDER/port. Each message is stored as
FOLDER/001.eml, FOLDER/002.eml, ...: the bytes after DATA as they came
(line ends untouched, leading dots unstuffed), written under a temporary
name and renamed, so a reader never sees half a message. It offers no TLS
and no authentication, so a client falls back to plain SMTP. Runs until
killed.
"""
import os
import socketserver
import sys
import threading

FOLDER = sys.argv[1]
counter_lock = threading.Lock()
counter = 0


def store(message):
    global counter
    with counter_lock:
        counter += 1
        name = os.path.join(FOLDER, "%03d.eml" % counter)
    with open(name + ".part", "wb") as out:
        out.write(message)
    os.rename(name + ".part", name)


class Session(socketserver.StreamRequestHandler):
    def reply(self, text):
        self.wfile.write(text.encode("ascii") + b"\r\n")
        self.wfile.flush()

    def read_data(self):
        message = b""
        for line in self.rfile:
            if line.rstrip(b"\r\n") == b".":
                return message
            message += line[1:] if line.startswith(b".") else line
        return None

    def handle(self):
        self.reply("220 127.0.0.1 ESMTP sink")
        for line in self.rfile:
            verb = line.strip().split(b" ", 1)[0].upper()
            if verb == b"EHLO":
                self.reply("250-127.0.0.1\r\n250-8BITMIME\r\n250-SMTPUTF8\r\n250 SIZE 10485760")
            elif verb in (b"HELO", b"MAIL", b"RCPT", b"RSET", b"NOOP"):
                self.reply("250 OK")
            elif verb == b"DATA":
                self.reply("354 End data with <CR><LF>.<CR><LF>")
                message = self.read_data()
                if message is None:
                    return
                store(message)
                self.reply("250 OK: kept")
            elif verb == b"QUIT":
                self.reply("221 Bye")
                return
            else:
                sys.stderr.write("smtp_sink: not implemented: %r\n" % line)
                self.reply("502 Command not implemented")


class Server(socketserver.ThreadingTCPServer):
    daemon_threads = True


def main():
    server = Server(("127.0.0.1", 0), Session)
    port_file = os.path.join(FOLDER, "port")
    with open(port_file + ".part", "w") as out:
        out.write("%d\n" % server.server_address[1])
    os.rename(port_file + ".part", port_file)
    server.serve_forever()


if __name__ == "__main__":
    main()
