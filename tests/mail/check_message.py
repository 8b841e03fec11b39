#!/usr/bin/env python3
"""Checks a message a mail program sent with a Tessivo sig, as its reader sees it.

    check_message.py MESSAGE --what TEXT --sig LINE... [--info LINE...]
    check_message.py MESSAGE --what TEXT --no-sig

The lines after the "-- " line must be the sig's lines, a blank line and the
e-mail info lines (no blank line without info lines), and nothing more. The
text part is taken as its reader's mail program shows it: the transfer
encoding undone, decoded with the charset it declares, format=flowed lines
joined. Each property is named on the result line, so a run tells which one
failed:

  one-dashes    exactly one "-- " line, right before the sig
  room-above    the "-- " line is not the body's first line, where the writer
                starts typing
  no-cr         no CR inside a line (CR LF as the line end throughout is fine)
  charset       the declared charset decodes the bytes strictly
  sig-readable  the sig's lines arrive as written (a Windows-1252-stored sig too)
  info-whole    every e-mail info line arrives whole, on a line of its own
  no-trailing   no empty line after the last line of the signature
  exact         nothing else after the "-- " line

With --no-sig (no sig fits, no e-mail info) the text part must hold no "-- "
line: a separator with nothing after it is no signature.

Exit status 0 when all hold; 1 otherwise, with the message's text part.
"""
import argparse
import email
import sys


def text_part(message):
    for part in message.walk():
        if part.get_content_type() == "text/plain" and part.get_content_disposition() != "attachment":
            return part
    return None


def unflow(lines, delsp):
    """Joins the lines of a format=flowed text: a line ending in a space
    goes on in the next one; the "-- " line is never flowed."""
    joined, current = [], None
    for line in lines:
        if line.startswith(" "):  # space-stuffed
            line = line[1:]
        flowed = line.endswith(" ") and line != "-- "
        if flowed and delsp:
            line = line[:-1]
        current = line if current is None else current + line
        if not flowed:
            joined.append(current)
            current = None
    if current is not None:
        joined.append(current)
    return joined


def body_lines(text):
    """The lines of a decoded text and whether a CR stands inside one. CR LF
    line ends are taken off only where every line has one; the last line of a
    text part in a multipart message has none (its line end belongs to the
    boundary)."""
    lines = text.split("\n")
    ended = lines[:-1]
    if ended and all(line.endswith("\r") for line in ended):
        lines = [line[:-1] if line.endswith("\r") else line for line in lines]
    return lines, any("\r" in line for line in lines)


def check(raw, sig, info):
    results = {}
    part = text_part(email.message_from_bytes(raw))
    if part is None:
        return {"text part": False}, ""
    charset = part.get_content_charset() or "us-ascii"
    payload = part.get_payload(decode=True)
    try:
        text = payload.decode(charset, "strict")
        results["charset"] = True
    except (LookupError, UnicodeDecodeError):
        text = payload.decode("utf-8", "replace")
        results["charset"] = False
    lines, cr_inside = body_lines(text)
    results["no-cr"] = not cr_inside
    if part.get_param("format", "").lower() == "flowed":
        lines = unflow(lines, part.get_param("delsp", "").lower() == "yes")
    if lines and lines[-1] == "":  # the line end of the last line
        lines.pop()

    if sig is None:
        results["no-dashes"] = "-- " not in lines
        return results, text
    after = lines[lines.index("-- ") + 1:] if "-- " in lines else lines
    results["room-above"] = "-- " in lines and lines.index("-- ") > 0
    results["one-dashes"] = lines.count("-- ") == 1 and [line.rstrip("\r") for line in after[:1]] == sig[:1]
    results["sig-readable"] = after[:len(sig)] == sig
    rest = after[len(sig):]
    results["info-whole"] = all(line in rest for line in info)
    results["no-trailing"] = bool(after) and after[-1].strip() != ""
    want = sig + ([""] + info if info else [])
    results["exact"] = after == want
    return results, text


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("message")
    parser.add_argument("--what", required=True)
    parser.add_argument("--sig", action="append")
    parser.add_argument("--no-sig", action="store_true")
    parser.add_argument("--info", action="append", default=[])
    args = parser.parse_args()
    if bool(args.sig) == args.no_sig:
        parser.error("give either --sig lines or --no-sig")
    with open(args.message, "rb") as source:
        raw = source.read()
    results, text = check(raw, args.sig, args.info)
    failed = [name for name, held in results.items() if not held]
    if not failed:
        print("PASS %s: %s" % (args.what, " ".join(results)))
        return 0
    sys.stderr.write("FAIL %s: %s\n--- text part ---\n%s\n--- end ---\n"
                     % (args.what, ", ".join("not " + name for name in failed), text))
    return 1


if __name__ == "__main__":
    sys.exit(main())
