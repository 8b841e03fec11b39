#!/usr/bin/env python3
"""Holds the manual page, README and user guide to the commands and options
that tessivo-cli's --help prints from its table (src/cli/commands.cpp):

- the manual page has an entry for every command, naming exactly its options,
  each with the same word for its value (--max-lines N);
- README's synopsis names every command with exactly its options;
- every "tessivo-cli COMMAND --option" the docs show is an option of that
  command;
- the program takes every option its help names.

Usage: cli_words.py TESSIVO_CLI SOURCE_DIR
"""
import os
import re
import subprocess
import sys
import tempfile

OPTION = re.compile(r"(--[a-z][a-z-]*)(?: ([A-Z]+)\b)?")

failures = []


def fail(message):
    failures.append(message)


def run(cli, *words, env=None, cwd=None):
    return subprocess.run([cli, *words], capture_output=True, text=True, env=env, cwd=cwd, stdin=subprocess.DEVNULL)


def options_of(text):
    """{name: the value words it is shown with} of the options a text names."""
    found = {}
    for name, value in OPTION.findall(text):
        found.setdefault(name, set())
        if value:
            found[name].add(value)
    return found


def read_help(cli):
    """The commands with their options, and the global options, as --help prints them."""
    overall = run(cli, "--help").stdout
    commands_part, options_part = overall.split("\nCommands:\n")[1].split("\nOptions:\n")
    names = [line.split()[0] for line in commands_part.splitlines() if line.startswith("  ")]
    global_options = options_of("\n".join(l for l in options_part.splitlines() if l.startswith("  --")))
    commands = {}
    for name in names:
        lines = run(cli, name, "--help").stdout.splitlines()
        commands[name] = options_of("\n".join(l.split("   ")[0] for l in lines if l.startswith("  --")))
    return commands, global_options


def plain_roff(text):
    """The words of a manual page without its macros, quotes and font changes."""
    text = text.replace("\\-", "-")
    text = re.sub(r"\\f[BIRP]", "", text)
    text = re.sub(r"^\.[A-Za-z]+ ?", "", text, flags=re.M)
    return text.replace('"', "")


def check_manual(path, commands, global_options):
    with open(path) as f:
        roff = f.read()
    sections = re.split(r"^\.SH ", roff, flags=re.M)
    section = {s.split("\n", 1)[0].strip(): s for s in sections}
    # An entry of COMMANDS starts with a .TP outside .RS ... .RE whose next line names a command.
    entries, current, depth = {}, None, 0
    lines = section["COMMANDS"].splitlines()
    for i, line in enumerate(lines):
        depth += line.startswith(".RS") - line.startswith(".RE")
        if depth == 0 and line == ".TP" and i + 1 < len(lines):
            words = plain_roff(lines[i + 1]).split()
            current = words[0] if words and words[0] in commands else None
            if current:
                entries[current] = ""
        if current:
            entries[current] += line + "\n"
    for name, options in commands.items():
        if name not in entries:
            fail(f"{path}: COMMANDS has no entry for {name}")
            continue
        check_same(f"{path}: {name}", options, options_of(" ".join(plain_roff(entries[name]).split())))
    for name in entries.keys() - commands.keys():
        fail(f"{path}: COMMANDS has an entry for {name}, which tessivo-cli --help does not list")
    documented = options_of(" ".join(plain_roff(section["OPTIONS"]).split()))
    check_same(f"{path}: OPTIONS", global_options, documented)


def check_same(where, options, documented):
    """Both name the same options, each shown with the same value word (or none)."""
    for name, values in options.items():
        if name not in documented:
            fail(f"{where}: {name} is missing")
        elif values and not documented[name]:
            fail(f"{where}: {name} is never shown with its value, {name}{''.join(' ' + v for v in values)}")
        elif documented[name] - values:
            shown = " or ".join(f"{name} {v}" for v in sorted(documented[name] - values))
            fail(f"{where}: reads {shown}, not {name}{''.join(' ' + v for v in values)}")
    for name in documented.keys() - options.keys():
        fail(f"{where}: names {name}, which its --help does not")


def check_readme_synopsis(path, commands, global_options):
    """The indented block that begins "tessivo-cli [--ini FILE]": every command with its options."""
    with open(path) as f:
        text = f.read()
    block = re.search(r"^    tessivo-cli \[--ini.*?\n\n", text, flags=re.M | re.S)
    if not block:
        fail(f"{path}: no synopsis block starting with '    tessivo-cli [--ini'")
        return
    documented = {}
    for chunk in re.split(r"\s+(?=(?:%s)\b)" % "|".join(commands), block.group(0)):
        first = chunk.split()[0]
        documented[first if first in commands else None] = options_of(chunk)
    before = documented.get(None, {})
    check_same(f"{path}: synopsis, before the command", {k: v for k, v in global_options.items() if k in before},
               before)
    for name, options in commands.items():
        if name not in documented:
            fail(f"{path}: synopsis has no {name}")
        else:
            check_same(f"{path}: synopsis of {name}", options, documented[name])


def check_examples(path, text, commands, global_options):
    """Every "tessivo-cli [OPTIONS] COMMAND ..." of a text uses options that command takes."""
    for match in re.finditer(r"tessivo-cli((?:[ \t]+[^\s`|\"')]+)*)", text):
        words = match.group(1).split()
        command, i = None, 0
        while i < len(words):
            word = words[i]
            if command is None and word in global_options:
                i += 2 if global_options[word] else 1
                continue
            if command is None:
                if word not in commands:
                    break  # prose ("tessivo-cli works on ..."), not a command line
                command = word
            elif OPTION.fullmatch(word) and word not in commands[command] and word not in global_options:
                fail(f"{path}: 'tessivo-cli {' '.join(words[:i + 1])}': {command} takes no {word}")
            i += 1


def check_taken(cli, commands):
    """Each option of a command's help is one the program takes, not an unknown option."""
    with tempfile.TemporaryDirectory() as home:
        env = dict(os.environ, HOME=home, XDG_CONFIG_HOME=home, XDG_STATE_HOME=home, XDG_CACHE_HOME=home)
        db = os.path.join(home, "sigs.sdb")
        with open(db, "wb") as f:
            f.write(b"one\0two\0")
        values = {"N": "1", "TEXT": "one", "FILE": os.path.join(home, "file")}
        for name, options in commands.items():
            for option, value in options.items():
                words = [option] + [values[v] for v in value]
                r = run(cli, "--db", db, name, *words, env=env, cwd=home)
                if "unknown option" in r.stderr:
                    fail(f"tessivo-cli {name} {' '.join(words)}: {r.stderr.strip()} (its --help names it)")


def main():
    cli, source = os.path.abspath(sys.argv[1]), sys.argv[2]
    commands, global_options = read_help(cli)
    if not commands:
        print("tessivo-cli --help lists no command")
        return 1
    os.chdir(source)
    check_manual("docs/tessivo-cli.1", commands, global_options)
    check_readme_synopsis("README.md", commands, global_options)
    for doc in ["README.md", "docs/user-guide.md", "docs/tessivo.1", "docs/tessivo-cli.1"]:
        with open(doc) as f:
            text = f.read()
        if doc.endswith(".1"):
            text = plain_roff(text)
        check_examples(doc, text, commands, global_options)
    check_taken(cli, commands)
    for message in failures:
        print(message)
    if failures:
        print("tessivo-cli's options come from src/cli/commands.cpp; its --help, docs/tessivo-cli.1 and README.md"
              " name the same ones (ARCHITECTURE.md: adding a command or an option)")
        return 1
    print(f"{len(commands)} commands: --help, the manual page and the README agree")
    return 0


if __name__ == "__main__":
    sys.exit(main())
