#!/usr/bin/python3
"""Checks the workbook of holecraft-rate --format xlsx against the JSON and the tidy CSV of
the same run.

For each run of a table (a course file, one with a hole without a par, a pool with two tees, a pool with the card in use,
and a pool whose course and tee names hold what a sheet name refuses and what looks like a
formula), reads the workbook back with openpyxl and checks: the sheets' names; on each
analysis's sheet the frozen heading, every cell of the holes' table (a number of the JSON's
value in its number format, or empty where the JSON has null), the texts below the table
(text cells only, the JSON's notes among them), and the charts' series and error bars; on the
summary its basis, verdict and cards, and the course and tee names as text. Then converts
the workbook with gnumeric's ssconvert, which must say nothing (a repair would), into CSV
whose holes' tables must equal the tidy CSV of the run. On paper each sheet is one page wide,
its heading rows on every page, its long texts wrapped, and LibreOffice prints the workbook
on few pages. Last, the real program must refuse to write a workbook to a terminal.

Usage: check_workbook.py HOLECRAFT-RATE SOURCE-DIR WORK-DIR
"""
import csv
import io
import json
import os
import shutil
import subprocess
import sys

import openpyxl

RATE, SOURCE, WORK = sys.argv[1:4]
DATA = os.path.join(SOURCE, "tests", "data")
SEASON = os.path.join(SOURCE, "data", "sample-season-cards.csv")
CARD_IN_USE = "7,11,15,3,1,9,17,5,13,8,16,2,12,4,10,18,14,6"
HOLES = 18
TIMEOUT = 60

FORMATS = {"whole": "0", "decimal": "0.00", "share": "0%", "general": "General"}
# The tidy table's columns: how the workbook formats each, and where the JSON has it.
DECIMALS = {"mean", "standardDeviation", "difficulty", "standardError", "lowGroupMean",
            "highGroupMean", "groupDifference", "groupDifferenceStandardError"}
MIX = {"roundsEagleOrBetter": "eagleOrBetter", "roundsBirdie": "birdie", "roundsPar": "par",
       "roundsBogey": "bogey", "roundsDoubleBogeyOrWorse": "doubleBogeyOrWorse"}

problems = []


def xml_text(text):
    """The text as the workbook holds it: what XML 1.0 forbids made U+FFFD."""
    return "".join("\ufffd" if (ord(c) < 0x20 and c not in "\t\n\r") or c in "\ufffe\uffff"
                   else c for c in text)


def problem(text):
    problems.append(text)


def run(args, **kwargs):
    return subprocess.run([RATE] + args, capture_output=True, timeout=TIMEOUT, check=True,
                          **kwargs)


def kind_of(column):
    if column in DECIMALS:
        return "decimal"
    if column == "holds":
        return "share"
    if column == "par":
        return "general"
    return "whole"


def json_value(analysis, column, h):
    """The JSON's figure of hole h (from 0) for the tidy column, or None."""
    hole = analysis["holes"][h]
    groups = analysis.get("handicapGroups")
    resampled = (analysis.get("resampling") or {}).get("withSuggestion", 0) > 0
    stability = hole.get("stability")
    if column in MIX:
        return hole["mix"][MIX[column]]
    if column == "nineHoleIndex":
        return analysis["nineHoleCard"][h] if analysis["nineHoleCard"] else None
    if column == "holds":
        return stability["holds"] if stability else None
    if column in ("indexLow", "indexHigh"):
        return stability[column[5:].lower()] if stability and resampled else None
    group_keys = {"lowGroupMean": "lowMean", "highGroupMean": "highMean",
                  "groupDifference": "difference",
                  "groupDifferenceStandardError": "differenceStandardError",
                  "indexByNeed": "indexByNeed"}
    if column in group_keys:
        return groups["holes"][h][group_keys[column]] if groups else None
    if column in ("netDoubleBogeys", "noReturns"):
        values = analysis["basis"].get(column)
        return values[h] if values else None
    return hole[column]


def same_number(a, b):
    return abs(float(a) - float(b)) <= 1e-9 * max(1.0, abs(float(b)))


def split_ref(formula):
    """A reference's sheet, without the quotes a name may need, and its cells."""
    sheet, _, cells = (formula or "").rpartition("!")
    if sheet.startswith("'") and sheet.endswith("'"):
        sheet = sheet[1:-1].replace("''", "'")
    return sheet, cells


# The rows above the holes: the headings in words, then the tidy table's names.
HEADING_ROWS = 2


def check_holes(where, sheet, analysis, heading):
    if sheet.freeze_panes != "A3":
        problem(f"{where}: the heading rows are not frozen ({sheet.freeze_panes})")
    got_heading = [cell.value for cell in sheet[2]][:len(heading)]
    if got_heading != heading:
        problem(f"{where}: heading {got_heading} is not the tidy table's {heading}")
    words = [cell.value for cell in sheet[1]][:len(heading)]
    for word, name in zip(words, heading):
        if not isinstance(word, str) or word == name or not word[0].isupper():
            problem(f"{where}: the heading of {name} is {word!r}, not words")
    for h in range(HOLES):
        row = sheet[h + HEADING_ROWS + 1]
        for c, column in enumerate(heading):
            cell = row[c]
            expected = json_value(analysis, column, h)
            if expected is None:
                if cell.value is not None:
                    problem(f"{where}: hole {h + 1} {column} is {cell.value!r}, not empty")
                continue
            if cell.data_type != "n" or not same_number(cell.value, expected):
                problem(f"{where}: hole {h + 1} {column} is {cell.value!r} "
                        f"({cell.data_type}), not the number {expected}")
            if cell.number_format != FORMATS[kind_of(column)]:
                problem(f"{where}: hole {h + 1} {column} has the format {cell.number_format}")


def check_texts(where, sheet, analysis):
    texts = []
    for row in sheet.iter_rows(min_row=HOLES + HEADING_ROWS + 1):
        for cell in row:
            if cell.value is None:
                continue
            if cell.data_type != "s":
                problem(f"{where}: {cell.coordinate} below the table is not text: {cell.value!r}")
            texts.append(cell.value)
    card_in_use = (analysis.get("cardInUse") or {}).get("text", [])
    for line in analysis["notes"] + analysis["unsettled"] + card_in_use:
        if xml_text(line) not in texts:
            problem(f"{where}: the text {line[:60]!r}... is not below the table")


def letters(column):
    return openpyxl.utils.get_column_letter(column + 1)


def check_charts(where, sheet, name, analysis, heading):
    def ref(column):
        c = letters(heading.index(column))
        return (name, f"${c}${HEADING_ROWS + 1}:${c}${HOLES + HEADING_ROWS}")

    charts = sheet._charts
    resampled = (analysis.get("resampling") or {}).get("withSuggestion", 0) > 0
    if len(charts) != (2 if resampled else 1):
        problem(f"{where}: {len(charts)} charts")
        return
    difficulty = charts[0].series[0]
    bars = difficulty.errBars
    if (type(charts[0]).__name__ != "BarChart"
            or split_ref(difficulty.val.numRef.f) != ref("difficulty")
            or split_ref(difficulty.cat.numRef.f) != ref("hole") or bars is None
            or bars.errValType != "cust" or split_ref(bars.plus.numRef.f) != ref("standardError")
            or split_ref(bars.minus.numRef.f) != ref("standardError")):
        problem(f"{where}: the difficulty chart's series is not the difficulty with the "
                f"standard error's cells as error bars")
    if not resampled:
        return
    points = [split_ref(series.val.numRef.f) for series in charts[1].series]
    if points != [ref("indexLow"), ref("suggestedIndex"), ref("indexHigh")]:
        problem(f"{where}: the range chart's series are {points}")


def summary_rows(sheet):
    """The summary's rows as (label, values) in order."""
    return [(row[0].value, row[1:]) for row in sheet.iter_rows(min_row=2)]


def check_summary(where, sheet, analyses, names):
    if [cell.value for cell in sheet[1]] != ["Hole"] + list(range(1, HOLES + 1)):
        problem(f"{where}: the summary's first row is not the hole numbers")
    rows = summary_rows(sheet)
    blocks = [[]]
    for label, cells in rows:
        if label is None and all(cell.value is None for cell in cells):
            blocks.append([])
        elif label is not None or cells[0].value is not None:
            blocks[-1].append((label, cells))
    blocks = [block for block in blocks if block]
    if len(blocks) != len(analyses):
        problem(f"{where}: {len(blocks)} blocks in the summary for {len(analyses)} analyses")
        return
    for block, analysis in zip(blocks, analyses):
        by_label = {label: cells for label, cells in block if label}
        basis = by_label.get("Basis")
        if basis is None or basis[0].value != xml_text(analysis["basis"]["text"]):
            problem(f"{where}: the summary's basis is not the analysis's")
        cards = {"Suggested index": analysis["card"], "Nine-hole index": analysis["nineHoleCard"],
                 "Stroke-play index": analysis["strokePlayCard"],
                 "Current index": analysis["currentCard"]}
        groups = analysis.get("handicapGroups")
        if groups and all(hole["indexByNeed"] for hole in groups["holes"]):
            cards["Card by need"] = [hole["indexByNeed"] for hole in groups["holes"]]
        for label, card in cards.items():
            if card is None:
                # As the report says "-", the row stays, its cells empty.
                if any(cell.value is not None for cell in by_label.get(label, [])):
                    problem(f"{where}: indexes of a card {label} the analysis does not have")
                continue
            got = [cell.value for cell in by_label.get(label, [])][:HOLES]
            if got != card or any(cell.data_type != "n" for cell in by_label[label][:HOLES]):
                problem(f"{where}: the summary's {label} is {got}, not {card}")
        verdict = (analysis.get("cardInUse") or {}).get("text", [])
        texts = [cells[0].value for _, cells in block]
        if verdict and (by_label.get("Verdict") is None or by_label["Verdict"][0].value != verdict[0]
                        or any(line not in texts for line in verdict)):
            problem(f"{where}: the summary's verdict is not the card in use's")
        group = analysis["basis"].get("group") or {}
        for label, key in (("Course", "course"), ("Tee", "tee"), ("Gender", "gender")):
            if group.get(key):
                cell = by_label.get(label, [None])[0]
                if cell is None or cell.value != xml_text(group[key]) or cell.data_type != "s":
                    problem(f"{where}: the summary's {label} is not the text {group[key]!r}")


def check_ssconvert(where, book, tidy_rows, groups):
    out = os.path.join(WORK, "sheet-%n.csv")
    for old in os.listdir(WORK):
        if old.startswith("sheet-"):
            os.remove(os.path.join(WORK, old))
    converted = subprocess.run(
        ["ssconvert", "-S", "--export-type=Gnumeric_stf:stf_assistant",
         "-O", "format=raw separator=, eol=unix", book, out],
        capture_output=True, timeout=TIMEOUT, text=True)
    if converted.returncode != 0 or converted.stderr.strip():
        problem(f"{where}: ssconvert did not open the workbook cleanly: {converted.stderr}")
        return
    heading = tidy_rows[0]
    grouped = heading[0] == "group"
    for k in range(groups):
        path = os.path.join(WORK, f"sheet-{k + 1}.csv")
        with open(path, newline="", encoding="utf-8") as data:
            sheet = list(csv.reader(data))
        ours = [row[1:] for row in tidy_rows[1:] if row[0] == str(k + 1)] if grouped \
            else tidy_rows[1:]
        table = [row[:len(ours[0])] for row in sheet[HEADING_ROWS:HOLES + HEADING_ROWS]]
        if sheet[HEADING_ROWS - 1][:len(ours[0])] != (heading[1:] if grouped else heading):
            problem(f"{where}: sheet {k + 1}'s heading differs from the tidy table's")
        for h, (mine, theirs) in enumerate(zip(ours, table)):
            for column, (a, b) in enumerate(zip(mine, theirs)):
                same = (a == b == "") or (a != "" and b != "" and same_number(b, a))
                if not same:
                    problem(f"{where}: sheet {k + 1} hole {h + 1} column {column + 1}: "
                            f"spreadsheet {b!r}, tidy CSV {a!r}")


def check_paper(where, workbook, book, sheets):
    """Each sheet one page wide with its headings on every page, its long texts wrapped; and
    the whole in LibreOffice's print on at most a page for the summary and two for each
    analysis, where one cell a text and the holes side by side took thirty."""
    for sheet in workbook.worksheets:
        at = f"{where}, sheet {sheet.title}"
        setup = sheet.page_setup
        fit = sheet.sheet_properties.pageSetUpPr
        # A width of 1 is the default, which the file need not give.
        if not (fit and fit.fitToPage and setup.fitToWidth in (None, 1)
                and setup.fitToHeight == 0):
            problem(f"{at}: not fitted to one page wide")
        rows = "$1:$1" if sheet.title == "Summary" else f"$1:${HEADING_ROWS}"
        if sheet.print_title_rows != rows or not sheet.print_area:
            problem(f"{at}: headings {sheet.print_title_rows}, print area {sheet.print_area}")
        wanted = "portrait" if sheet.title == "Summary" else "landscape"
        if (setup.orientation or "portrait") != wanted:
            problem(f"{at}: printed {setup.orientation}, not {wanted}")
        for row in sheet.iter_rows():
            for cell in row:
                if isinstance(cell.value, str) and len(cell.value) > 100 \
                        and not cell.alignment.wrap_text:
                    problem(f"{at}: {cell.coordinate} holds a long text unwrapped")
    profile = os.path.join(WORK, "office-profile")
    printed = subprocess.run(
        ["soffice", f"-env:UserInstallation=file://{profile}", "--headless",
         "--convert-to", "pdf", "--outdir", WORK, book],
        capture_output=True, timeout=TIMEOUT, text=True)
    pdf = os.path.splitext(book)[0] + ".pdf"
    if printed.returncode != 0 or not os.path.exists(pdf):
        problem(f"{where}: LibreOffice did not print the workbook: {printed.stderr}")
        return
    info = subprocess.run(["pdfinfo", pdf], capture_output=True, timeout=TIMEOUT, text=True)
    pages = next((int(line.split()[1]) for line in info.stdout.splitlines()
                  if line.startswith("Pages:")), 0)
    os.remove(pdf)
    if not 1 <= pages <= 1 + 2 * len(sheets):
        problem(f"{where}: LibreOffice prints {pages} pages for {len(sheets)} analyses")


def with_columns(path, extra, values):
    """The season's export with columns put in front, their values by the card's row."""
    with open(SEASON, newline="", encoding="utf-8") as data:
        rows = list(csv.reader(data))
    with open(path, "w", newline="", encoding="utf-8") as out:
        writer = csv.writer(out)
        writer.writerow(extra + rows[0])
        for i, row in enumerate(rows[1:]):
            writer.writerow(([""] * len(extra) if row[1] == "Par" else values(i)) + row)
    return path


def check(name, args, sheets):
    where = name
    book = os.path.join(WORK, "book.xlsx")
    if os.path.exists(book):
        os.remove(book)
    run(args + ["--format", "xlsx", "--output", book])
    analysed = json.loads(run(args + ["--format", "json"]).stdout)
    if "analyses" in analysed:
        if analysed.get("formatVersion") != 2:
            problem(f"{where}: the JSON gives format version {analysed.get('formatVersion')}")
        analyses = analysed["analyses"]
    else:
        analyses = [analysed["analysis"]]
    tidy = list(csv.reader(io.StringIO(run(args + ["--format", "tidy"]).stdout.decode())))
    workbook = openpyxl.load_workbook(book)
    if workbook.sheetnames != ["Summary"] + sheets:
        problem(f"{where}: sheets {workbook.sheetnames}, not {['Summary'] + sheets}")
        return
    heading = tidy[0][1:] if tidy[0][0] == "group" else tidy[0]
    check_summary(where, workbook["Summary"], analyses, sheets)
    for sheet_name, analysis in zip(sheets, analyses):
        sheet = workbook[sheet_name]
        at = f"{where}, sheet {sheet_name}"
        check_holes(at, sheet, analysis, heading)
        check_texts(at, sheet, analysis)
        check_charts(at, sheet, sheet_name, analysis, heading)
    check_ssconvert(where, book, tidy, len(analyses))
    check_paper(where, workbook, book, sheets)


def check_terminal():
    """The program itself, its output a terminal (script gives it one), refuses."""
    if shutil.which("script") is None:
        problem("no script(1) to give the program a terminal")
        return
    course = os.path.join(DATA, "meadow-30.course")
    shown = subprocess.run(["script", "-qec", f"'{RATE}' --format xlsx '{course}'", "/dev/null"],
                           capture_output=True, timeout=TIMEOUT, text=True, errors="replace")
    if shown.returncode != 2 or "which a terminal cannot show" not in shown.stdout \
            or "PK" in shown.stdout:
        problem(f"a workbook to a terminal: status {shown.returncode}, {shown.stdout[:200]!r}")


def main():
    os.makedirs(WORK, exist_ok=True)
    two_tees = with_columns(os.path.join(WORK, "two-tees.csv"), ["Tee"],
                            lambda i: ["Yellow" if i % 2 else "Red"])
    refused = with_columns(os.path.join(WORK, "refused.csv"), ["Course", "Tee"],
                           lambda i: ["Oak/Valley [North]: *?", "=SUM(1,2)" if i % 2 else "@Red"])
    # A hole without a par has no difficulty, rank or index, and no card is suggested.
    no_par = os.path.join(WORK, "meadow-no-par.course")
    with open(os.path.join(DATA, "meadow-30.course"), "rb") as course:
        lines = course.read().split(b"\r\n")
    with open(no_par, "wb") as course:
        course.write(b"\r\n".join([b""] + lines[1:]))
    # Code points that XML forbids, a C1 control, and two long names that differ at the end.
    unlike = with_columns(os.path.join(WORK, "unlike.csv"), ["Course", "Tee"],
                          lambda i: ["Oak\ufffeValley\uffff\u0081",
                                     "Tee number 0 with a rather long name " + "AB"[i % 2]])
    pool = ["--pool", "--seed", "3", "--resamples", "40"]
    check("a course file", ["--report", os.path.join(DATA, "meadow-30.course")],
          ["meadow-30.course"])
    check("a hole without a par", ["--report", no_par], ["meadow-no-par.course"])
    check("a pool with two tees", pool + [two_tees], ["Yellow", "Red"])
    check("a pool with the card in use", pool + ["--current", CARD_IN_USE, SEASON], ["Analysis"])
    check("names a sheet refuses, and formulas", pool + [refused],
          ["Oak-Valley -Nor\u2026- --, =SUM(1,2)", "Oak-Valley -North-- --, @Red"])
    check("names of characters XML forbids, and long names", pool + [unlike],
          ["Oak-Valley--, T\u2026her long name B", "Oak-Valley--, T\u2026her long name A"])
    check_terminal()
    for text in problems:
        print(text)
    print(f"{len(problems)} problems" if problems else "The workbooks read back as written.")
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main())
