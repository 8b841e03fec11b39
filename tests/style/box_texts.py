#!/usr/bin/env python3
"""Every message the core composes for a box has its entry in the box texts
table (src/dialogs/box_texts.cpp) and in both catalogs, so that a German or
French user never meets it in English.

The messages are found where the core makes them: the texts of AppError and
IOError, and the texts IOErrorText names for the error codes. A message is
taken apart at its top-level "+": a string literal is its own words, any other
part is a variable part, which matches the %N of a table entry. A message
matches an entry when the entry reads as the message with some text in place
of each variable part.

Usage: box_texts.py SOURCE_DIR
"""
import pathlib
import re
import sys
import xml.etree.ElementTree as ET

CORE_FOLDERS = ["core", "output", "store", "settings", "platform"]
CATALOGS = ["src/translations/tessivo_de.ts", "src/translations/tessivo_fr.ts"]
LITERAL = re.compile(r'"((?:[^"\\]|\\.)*)"')
ESCAPES = {"r": "\r", "n": "\n", "t": "\t", '"': '"', "\\": "\\", "'": "'"}


def strip_comments(code):
    out, i, n = [], 0, len(code)
    while i < n:
        if code.startswith("//", i):
            i = code.find("\n", i)
            i = n if i < 0 else i
        elif code.startswith("/*", i):
            i = code.find("*/", i) + 2
        elif code[i] in "\"'":
            quote, j = code[i], i + 1
            while code[j] != quote:
                j += 2 if code[j] == "\\" else 1
            out.append(code[i : j + 1])
            i = j + 1
        else:
            out.append(code[i])
            i += 1
    return "".join(out)


def unescape(text):
    return re.sub(r"\\(.)", lambda m: ESCAPES.get(m.group(1), m.group(1)), text)


def split_top(expr, separator):
    """The parts of expr between separators outside brackets and literals."""
    parts, depth, start, i = [], 0, 0, 0
    while i < len(expr):
        c = expr[i]
        if c == '"':
            i = LITERAL.match(expr, i).end()
            continue
        if c in "([{":
            depth += 1
        elif c in ")]}":
            depth -= 1
        elif c == separator and depth == 0:
            parts.append(expr[start:i])
            start = i + 1
        i += 1
    parts.append(expr[start:])
    return [p.strip() for p in parts]


def call_arguments(code, at):
    """The text between the bracket at `at` and its partner."""
    depth, i = 0, at
    while True:
        c = code[i]
        if c == '"':
            i = LITERAL.match(code, i).end()
            continue
        depth += c == "("
        depth -= c == ")"
        if depth == 0:
            return code[at + 1 : i]
        i += 1


def shape(expr):
    """The message as words and variable parts: a list of str and None."""
    pieces = []
    for part in split_top(expr, "+"):
        literals = LITERAL.findall(part)
        if literals and re.fullmatch(r'(\s*"(?:[^"\\]|\\.)*"\s*)+', part):
            pieces.append(unescape("".join(literals)))
        else:
            pieces.append(None)
    return pieces


def core_messages(source):
    for folder in CORE_FOLDERS:
        for path in sorted((source / "src" / folder).glob("*.cpp")):
            code = strip_comments(path.read_text(encoding="utf-8"))
            line_of = lambda at: code.count("\n", 0, at) + 1
            for m in re.finditer(r"\b(AppError|IOError)\s*\(", code):
                args = split_top(call_arguments(code, m.end() - 1), ",")
                for arg in args:
                    if LITERAL.search(arg):
                        yield f"{path.relative_to(source)}:{line_of(m.start())}", shape(arg)
            for m in re.finditer(r"case iocode::\w+:\s*return ([^;]+);|default:\s*return ([^;]+);", code):
                yield f"{path.relative_to(source)}:{line_of(m.start())}", shape(m.group(1) or m.group(2))


def table_entries(source):
    code = strip_comments((source / "src/dialogs/box_texts.cpp").read_text(encoding="utf-8"))
    table = code[code.index("kComposedTexts[]") :]
    table = table[: table.index("};")]
    entries = []
    for m in re.finditer(r'QT_TRANSLATE_NOOP\("BoxText",((?:\s*"(?:[^"\\]|\\.)*")+)\)', table):
        entries.append(unescape("".join(LITERAL.findall(m.group(1)))))
    return entries


def catalog_texts(path):
    """The BoxText sources of a catalog, with CRs as the program has them."""
    raw = path.read_text(encoding="utf-8")
    texts = set()
    for context in re.finditer(r"<context>\s*<name>BoxText</name>(.*?)</context>", raw, re.S):
        for source in re.finditer(r"<source>(.*?)</source>", context.group(1), re.S):
            text = source.group(1).replace('<byte value="xd"/>', "\r")
            for entity, char in (("&lt;", "<"), ("&gt;", ">"), ("&quot;", '"'), ("&apos;", "'"), ("&amp;", "&")):
                text = text.replace(entity, char)
            texts.add(text)
    return texts


def matches(pieces, entry):
    pattern = "".join(".+" if p is None else re.escape(p) for p in pieces)
    return re.fullmatch(pattern, re.sub(r"%[1-9]", "\x00", entry), re.S) is not None


def shown(pieces):
    return "".join("%N" if p is None else p for p in pieces).replace("\r", "\\r")


def main():
    source = pathlib.Path(sys.argv[1])
    entries = table_entries(source)
    catalogs = {name: catalog_texts(source / name) for name in CATALOGS}
    problems = []
    found = 0
    for where, pieces in core_messages(source):
        found += 1
        matched = [e for e in entries if matches(pieces, e)]
        if not matched:
            problems.append(f"{where}: \"{shown(pieces)}\" has no entry in src/dialogs/box_texts.cpp")
    for entry in entries:
        for name, texts in catalogs.items():
            if entry not in texts:
                problems.append(f"{name}: no BoxText entry for \"{entry}\" (run scripts/translations)")
    if found == 0:
        problems.append("no message of the core was found: has the code changed its shape?")
    for p in problems:
        print(p)
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main())
