#!/usr/bin/env python3
"""The guide's recipes for mail programs, as the mail tests take them.

    guide_recipes.py GUIDE get NAME    prints the recipe NAME as printed
    guide_recipes.py GUIDE check TEST...

A recipe is the indented block right after a line `<!-- recipe NAME -->`
(an empty line between them; both indented alike inside a list item), without
its indentation. The mail tests write
what `get` prints into the mail program's settings, so a recipe the guide
changes is the recipe they run. `check` fails when the section on mail
programs shows a block that is no recipe, when two recipes share a name, or
when a recipe is named by none of the TEST scripts (as `recipe NAME`): every
line a reader is told to copy there is one a test sends mail with.
"""
import re
import sys

MARKER = re.compile(r"^ *<!-- recipe ([a-z0-9-]+) -->$")
SECTION = "## Using Tessivo with your mail program"


def blocks(lines):
    """(name or None, first line number, block lines) of each indented block."""
    found, name, i = [], None, 0
    while i < len(lines):
        marker = MARKER.match(lines[i])
        if marker:
            name = marker.group(1)
        elif lines[i].startswith("    ") and (i == 0 or lines[i - 1].strip() == ""):
            start, block = i, []
            while i < len(lines) and (lines[i].startswith("    ") or lines[i].strip() == ""):
                block.append(lines[i])
                i += 1
            while block and block[-1].strip() == "":
                block.pop()
            indent = min(len(line) - len(line.lstrip(" ")) for line in block if line.strip())
            found.append((name, start + 1, [line[indent:] for line in block]))
            name = None
            continue
        elif lines[i].strip():
            name = None
        i += 1
    return found


def section(lines):
    start = lines.index(SECTION)
    end = next((j for j in range(start + 1, len(lines)) if lines[j].startswith("## ")), len(lines))
    return start, lines[start:end]


def main():
    guide, command = sys.argv[1], sys.argv[2]
    with open(guide, encoding="utf-8") as source:
        lines = source.read().split("\n")
    recipes = {}
    for name, line, block in blocks(lines):
        if name:
            if name in recipes:
                sys.exit("%s:%d: a second recipe %s" % (guide, line, name))
            recipes[name] = block
    if command == "get":
        if sys.argv[3] not in recipes:
            sys.exit("%s: no recipe %s" % (guide, sys.argv[3]))
        print("\n".join(recipes[sys.argv[3]]))
        return 0
    failures = []
    start, mail = section(lines)
    for name, line, _ in blocks(mail):
        if not name:
            failures.append("%s:%d: a block with no recipe marker: no test sends mail with it"
                            % (guide, start + line))
    tests = ""
    for path in sys.argv[3:]:
        with open(path, encoding="utf-8") as source:
            tests += source.read()
    for name in recipes:
        if not re.search(r"\brecipe %s\b" % re.escape(name), tests):
            failures.append("%s: recipe %s is used by no mail test" % (guide, name))
    for failure in failures:
        print("FAIL " + failure, file=sys.stderr)
    if not failures:
        print("PASS %d recipes, each used by a mail test" % len(recipes))
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
