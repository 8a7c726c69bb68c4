#!/usr/bin/python3
"""Checks each language's catalog (po/LANG.po) against the words of the sources: every
translation keeps the placeholders of its English (%1, %2, ... as Qt fills them), so that no
figure goes missing or lands in another's place, and keeps one Alt key (&) where the English
has one. msgfmt --check, at the build, has checked the catalog's form.

Usage: check_catalogs.py PO-FOLDER
"""
import glob
import os
import re
import sys


def entries(path):
    """The catalog's (msgid, msgstr) pairs, the header left out."""
    text = open(path, encoding="utf-8").read()
    pairs = []
    for block in text.split("\n\n"):
        lines = [line for line in block.split("\n") if not line.startswith("#")]
        joined = "\n".join(lines)
        found = re.match(r'msgid ((?:"(?:[^"\\]|\\.)*"\s*)+)msgstr ((?:"(?:[^"\\]|\\.)*"\s*)+)$',
                         joined.strip(), re.S)
        if not found:
            continue
        msgid, msgstr = ("".join(re.findall(r'"((?:[^"\\]|\\.)*)"', part))
                         for part in found.groups())
        if msgid:
            pairs.append((msgid, msgstr))
    return pairs


def main():
    problems = []
    catalogs = sorted(glob.glob(os.path.join(sys.argv[1], "*.po")))
    if not catalogs:
        problems.append("no catalogs")
    for catalog in catalogs:
        language = os.path.basename(catalog)
        pairs = entries(catalog)
        if not pairs:
            problems.append(f"{language}: no messages")
        for msgid, msgstr in pairs:
            if not msgstr:
                continue  # untranslated: the English stands
            if sorted(re.findall(r"%\d", msgid)) != sorted(re.findall(r"%\d", msgstr)):
                problems.append(f"{language}: {msgstr!r} lacks or adds a placeholder of {msgid!r}")
            if msgid.count("&") != msgstr.count("&"):
                problems.append(f"{language}: {msgstr!r} has not the Alt keys of {msgid!r}")
    for problem in problems:
        print(problem)
    print(f"{len(problems)} problems" if problems else "The catalogs keep every placeholder.")
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main())
