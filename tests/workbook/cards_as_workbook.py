#!/usr/bin/env python3
"""Writes the cards of a CSV export as a workbook, as club software writes one with openpyxl:
a sheet of notes first, then the cards, their dates as dates, their numbers as numbers, and
texts such as "NR" or a plus handicap "+2.1" as texts.

Usage: cards_as_workbook.py CARDS.csv WORKBOOK.xlsx"""

import csv
import datetime
import sys

import openpyxl


def cell(text, is_date):
    if not text:
        return None
    if is_date:
        try:
            return datetime.date.fromisoformat(text)
        except ValueError:
            return text
    if text.startswith("+"):
        return text
    for kind in (int, float):
        try:
            return kind(text)
        except ValueError:
            pass
    return text


def main():
    source, target = sys.argv[1:3]
    with open(source, encoding="utf-8-sig", newline="") as file:
        rows = list(csv.reader(file))
    book = openpyxl.Workbook()
    notes = book.active
    notes.title = "Notes"
    notes["A1"] = "Exported by the club's software"
    cards = book.create_sheet("Cards")
    date_column = [name.strip().lower() for name in rows[0]].index("date") \
        if "date" in [name.strip().lower() for name in rows[0]] else -1
    for row in rows:
        cards.append([cell(text, c == date_column) for c, text in enumerate(row)])
    for row in cards.iter_rows(min_col=date_column + 1, max_col=date_column + 1):
        for date in row:
            if isinstance(date.value, datetime.date):
                date.number_format = "dd.mm.yyyy"
    book.save(target)


if __name__ == "__main__":
    main()
