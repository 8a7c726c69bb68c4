#!/usr/bin/env python3
"""Workbook exports read as the same cards in CSV: the sample season written by openpyxl, in
the 1900 and the 1904 system of dates, gives the figures of its CSV; and a fault in the sheet
is refused with the sheet, the line (its row) and the column, as in CSV.

Usage: check_reading.py HOLECRAFT-RATE SOURCE-FOLDER WORK-FOLDER"""

import json
import os
import subprocess
import sys

import openpyxl
from openpyxl.utils.datetime import CALENDAR_MAC_1904

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import cards_as_workbook  # noqa: E402

LIMIT = 60


def figures(rate, path):
    run = subprocess.run([rate, "--pool", "--resamples", "0", "--format", "json", path],
                         capture_output=True, timeout=LIMIT, check=False)
    if run.returncode != 0:
        return None, run.stderr.decode()
    analysis = json.loads(run.stdout)["analyses"][0]
    # The days the rounds span stay: a workbook's dates are its serial days.
    days = (analysis["basis"]["firstDate"], analysis["basis"]["lastDate"])
    for key in ("basis", "sources", "notes"):
        analysis.pop(key)
    analysis["days"] = days
    return analysis, ""


def main():
    rate, source, work = (os.path.abspath(a) for a in sys.argv[1:4])
    os.makedirs(work, exist_ok=True)
    season = os.path.join(source, "data", "sample-season-cards.csv")
    problems = []
    expected, _ = figures(rate, season)
    for epoch in ("1900", "1904"):
        book = os.path.join(work, f"season-{epoch}.xlsx")
        sys.argv = ["cards_as_workbook.py", season, book]
        cards_as_workbook.main()
        if epoch == "1904":
            loaded = openpyxl.load_workbook(book)
            loaded.epoch = CALENDAR_MAC_1904
            loaded.save(book)
        got, err = figures(rate, book)
        if got != expected:
            problems.append(f"the workbook of dates from {epoch} gives other figures: {err}")
    # A stroke that is no stroke, on row 5 in column 7 of the sheet of cards.
    book = openpyxl.Workbook()
    book.active.title = "Cards"
    sheet = book.active
    sheet.append(["Player"] + [f"Hole {h}" for h in range(1, 19)])
    sheet.append(["Par"] + [4] * 18)
    for r in range(3, 8):
        sheet.append([f"P{r}"] + [("abc" if (r, h) == (5, 6) else 4) for h in range(1, 19)])
    faulty = os.path.join(work, "faulty.xlsx")
    book.save(faulty)
    _, err = figures(rate, faulty)
    wanted = f"holecraft-rate: {faulty}: sheet \"Cards\", line 5, column 7 (\"Hole 6\"): \"abc\""
    if not err.startswith(wanted):
        problems.append(f"the fault is refused as {err!r}, not as {wanted!r}")
    for problem in problems:
        print(problem)
    print("workbook reading checks: " + ("failed" if problems else "passed"))
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main())
