#!/usr/bin/python3
"""Runs holecraft-rate in the pseudo-language, whose every translation is its English between
⟦ and ⟧, and looks for words shown without the marks: each is a text that never went through
the catalog, and so would stay English in German or French. The report is checked in every
format a reader reads (the text, the page and the workbook), with the verdict on a card in
use, a course file, the refusals and the help.

The sheet's own captions (Hole 1, HC, Rank, Par, Round 1, Average, Par Diff) stay English in
every language, and names from the files (paths, courses, tees) are the club's own.

Usage: check_pseudo.py HOLECRAFT-RATE SOURCE-FOLDER
"""
import errno
import html
import os
import re
import subprocess
import sys
import tempfile
import zipfile

TIMEOUT = 60
MARKED = re.compile(r"⟦[^⟦⟧]*⟧")
WORD = re.compile(r"[A-Za-zÀ-ÿ][A-Za-zÀ-ÿ'’-]+")
SHEET_LINE = re.compile(r"^(Course name: |\s+Hole 1 |HC |Rank |Par |Round \d+ |Average |"
                        r"Par Diff |Net )")


def unmarked(text):
    """The text with every marked part taken out, innermost first, as marks nest where one
    translated sentence holds another."""
    while True:
        shorter = MARKED.sub(" ", text)
        if shorter == text:
            return text
        text = shorter


def leftovers(text, allowed):
    return sorted({word for word in WORD.findall(unmarked(text)) if word not in allowed})


def page_text(page):
    page = re.sub(r"<(style|script)\b.*?</\1>", " ", page, flags=re.S)
    return html.unescape(re.sub(r"<[^>]+>", " ", page))


def workbook_text(path, tidy_names):
    texts = []
    with zipfile.ZipFile(path) as book:
        for name in book.namelist():
            xml = book.read(name).decode("utf-8")
            if name == "xl/workbook.xml":
                texts += re.findall(r'<sheet name="([^"]*)"', xml)
            elif name == "xl/sharedStrings.xml" or name.startswith("xl/charts/"):
                texts += re.findall(r"<(?:a:)?t(?: [^>]*)?>([^<]*)</(?:a:)?t>", xml)
    return "\n".join(html.unescape(text) for text in texts if text not in tidy_names)


def main():
    rate, source = sys.argv[1], sys.argv[2]
    env = dict(os.environ, LC_ALL="de_DE.UTF-8", LANGUAGE="en@pseudo")
    season = os.path.join(source, "data", "sample-season-cards.csv")
    course = os.path.join(source, "tests", "data", "oak-valley.course")
    current = "7,11,3,15,1,13,9,17,5,8,12,4,16,2,14,10,18,6"
    problems = []

    def run(*args, expect=0):
        done = subprocess.run([rate, *args], env=env, capture_output=True, text=True,
                              timeout=TIMEOUT)
        if done.returncode != expect:
            problems.append(f"holecraft-rate {' '.join(args)} ended with {done.returncode}: "
                            f"{done.stderr.strip()[:300]}")
        return done.stdout + done.stderr

    # The system's own reasons, such as "No such file or directory", come in the system's
    # language, which has no pseudo-language.
    names = {season, course, os.path.basename(season), os.path.basename(course),
             os.strerror(errno.ENOENT)}
    allowed = set(WORD.findall(" ".join(names).lower() + " " + " ".join(names))) | {"Holecraft", "holecraft-rate", "CSV",
                                                     "HTML", "JSON", "CALC", "LOAD", "csv",
                                                     "xlsx", "html", "json", "tidy"}

    def check(what, text):
        text = "\n".join(line for line in text.splitlines() if not SHEET_LINE.match(line))
        for word in leftovers(text, allowed):
            problems.append(f"{what}: '{word}' is shown without going through the catalog")

    pool = ["--pool", "--resamples", "50", "--current", current, season]
    check("the report of a season", run(*pool))
    check("the report of a course file", run("--report", course))
    check("the page", page_text(run("--format", "html", *pool)))
    tidy = run("--format", "tidy", *pool).splitlines()
    tidy_names = set(tidy[0].split(",")) if tidy else set()
    with tempfile.TemporaryDirectory() as folder:
        book = os.path.join(folder, "season.xlsx")
        run("--format", "xlsx", "--output", book, *pool)
        if os.path.exists(book):
            check("the workbook", workbook_text(book, tidy_names))
        else:
            problems.append("no workbook was written")
        broken = os.path.join(folder, "broken.csv")
        with open(broken, "w", encoding="utf-8") as export:
            export.write("Date,Player,Hole 1,Hole 2\n2026-04-04,Berg,4,x4\n")
        allowed.update(WORD.findall(broken))
        check("a refused export", run("--pool", broken, expect=1))
        missing = os.path.join(folder, "none.csv")
        allowed.update(WORD.findall(missing))
        check("a file that is missing", run("--pool", missing, expect=1))
        short = os.path.join(folder, "short.course")
        with open(short, "w", encoding="utf-8") as lines:
            lines.write("4\r\n4\r\n3\r\n")
        allowed.update(WORD.findall(short))
        check("a course file cut short", run("--report", short, expect=1))
    check("an option it does not know", run("--colour", expect=2))
    check("groups that overlap", run("--pool", "--low", "0-22", "--high", "20-28", season,
                                     expect=2))
    check("the help", run("--help"))

    for problem in problems:
        print(problem)
    if problems:
        sys.exit(f"{len(problems)} texts left out of the catalog")
    print("every text holecraft-rate shows goes through the catalog")


if __name__ == "__main__":
    main()
