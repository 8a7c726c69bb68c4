#!/usr/bin/python3
"""Checks each language's catalog (po/LANG.po) against the words of the sources: every
translation keeps the placeholders of its English (%1, %2, ... as Qt fills them), so that no
figure goes missing or lands in another's place, and keeps one Alt key (&) where the English
has one. Each catalog is also complete: it translates every text of the sources' template
(po/holecraft.pot), none of them left empty or fuzzy, so that no word of the program stays
English in that language, and the template holds the words the sources mark, as
scripts/update-catalogs gathers them. msgfmt --check, at the build, has checked the catalog's form.

Usage: check_catalogs.py PO-FOLDER
"""
import glob
import os
import re
import subprocess
import sys
import tempfile


def entries(path):
    """The catalog's messages as (English, the English plural or None, the translations),
    the header left out: one translation, or one for each plural form."""
    text = open(path, encoding="utf-8").read()
    found = []
    for block in text.split("\n\n"):
        fields = {}
        key = None
        for line in block.split("\n"):
            if line.startswith("#"):
                continue
            head = re.match(r'(msgctxt|msgid_plural|msgid|msgstr(?:\[\d\])?) (".*")$', line)
            if head:
                key = head.group(1)
                fields[key] = ""
                line = head.group(2)
            if key and line.startswith('"'):
                fields[key] += "".join(re.findall(r'"((?:[^"\\]|\\.)*)"', line))
        if fields.get("msgid"):
            forms = [fields[k] for k in sorted(fields) if k.startswith("msgstr")]
            found.append((fields["msgid"], fields.get("msgid_plural"), forms))
    return found


def placeholders(text):
    return sorted(re.findall(r"%\d", text))


def main():
    problems = []
    catalogs = sorted(glob.glob(os.path.join(sys.argv[1], "*.po")))
    if not catalogs:
        problems.append("no catalogs")
    template = os.path.join(sys.argv[1], "holecraft.pot")
    gather = os.path.join(sys.argv[1], "..", "scripts", "update-catalogs")
    with tempfile.TemporaryDirectory() as folder:
        fresh = os.path.join(folder, "fresh.pot")
        subprocess.run([gather, "--template-only", fresh], check=True, timeout=60)
        for ours, theirs in ((template, fresh), (fresh, template)):
            compared = subprocess.run(["msgcmp", "--use-untranslated", ours, theirs],
                                      capture_output=True, text=True, timeout=30)
            if compared.returncode != 0:
                problems.append("po/holecraft.pot is not the sources' words: run "
                                "scripts/update-catalogs\n" + compared.stderr.strip()[:2000])
    for catalog in catalogs:
        language = os.path.basename(catalog)
        # msgcmp counts a text left untranslated, or only fuzzy, as missing.
        compared = subprocess.run(["msgcmp", catalog, template], capture_output=True,
                                  text=True, timeout=30)
        if compared.returncode != 0:
            problems.append(f"{language}: does not translate every text of holecraft.pot "
                            f"(run scripts/update-catalogs, then translate):\n"
                            f"{compared.stderr.strip()[:2000]}")
        messages = entries(catalog)
        if not messages:
            problems.append(f"{language}: no messages")
        for msgid, plural, forms in messages:
            for msgstr in forms:
                if not msgstr:
                    continue  # untranslated: the English stands
                # A plural form keeps the placeholders of the English plural, which names the
                # count where the English singular may leave it out ("each of those holes").
                english = plural if plural is not None else msgid
                if placeholders(english) != placeholders(msgstr):
                    problems.append(f"{language}: {msgstr!r} lacks or adds a placeholder of "
                                    f"{english!r}")
                if english.count("&") != msgstr.count("&"):
                    problems.append(f"{language}: {msgstr!r} has not the Alt keys of {english!r}")
    for problem in problems:
        print(problem)
    print(f"{len(problems)} problems" if problems else "The catalogs are complete and keep every placeholder.")
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main())
