#!/usr/bin/python3
"""Renders the report's pages in a real browser and checks what a committee would see.

For the season of tests/data/meadow-30.course (with a card in use) and the sample season of
cards, it writes the page with holecraft-rate --format html, and checks:
- that the page is valid HTML5 (tidy, no warnings), each SVG is well formed, and nothing in
  it is fetched from elsewhere or run;
- that headless chromium prints it on at most two A4 pages;
- from the printed page itself, that the difficulty chart draws a bar for every hole at the
  hole's number, bars of holes far apart in difficulty apart from each other, and the
  suggested index of every hole above its bar.

Usage: check_page.py HOLECRAFT-RATE SOURCE-FOLDER WORK-FOLDER
"""

import json
import os
import re
import subprocess
import sys
import xml.etree.ElementTree as ElementTree

from PIL import Image

CURRENT = "7,11,15,3,1,9,17,5,13,8,16,2,12,4,10,18,14,6"
DPI = 144  # page pixels are points times two
LIMIT = 60  # seconds for any one command

# A settled bar's fill, and the outline and stripes of an open one; the grid's light grey and
# the hatching's pale ground are too close to each other to tell apart.
BAR_COLOURS = [(0x1F, 0x4E, 0x8C), (0xB5, 0x45, 0x1B)]

failures = []


def fail(page, what):
    failures.append(f"{page}: {what}")


def run(command, **options):
    return subprocess.run(command, check=True, timeout=LIMIT, capture_output=True, **options)


def chromium(*arguments):
    # As root, the browser's sandbox cannot start; the page is our own and runs no script.
    run(["chromium", "--headless", "--no-sandbox", "--disable-gpu", "--hide-scrollbars",
         *arguments])


def words_of(pdf, folder):
    """The words of each page with their boxes, in points from the page's top left."""
    bbox = os.path.join(folder, "words.html")
    run(["pdftotext", "-bbox-layout", pdf, bbox])
    text = open(bbox, encoding="utf-8").read()
    pages = []
    for page in re.findall(r"<page .*?</page>", text, re.S):
        pages.append([
            (float(x0), float(y0), float(x1), float(y1), word)
            for x0, y0, x1, y1, word in re.findall(
                r'<word xMin="([\d.]+)" yMin="([\d.]+)" xMax="([\d.]+)" yMax="([\d.]+)">'
                r"([^<]*)</word>", page)
        ])
    return pages


def axis_rows(words):
    """Rows of exactly the words 1 to 18, left to right: the hole numbers under a chart."""
    rows = {}
    for word in words:
        rows.setdefault(round(word[1]), []).append(word)
    found = []
    for y, row in sorted(rows.items()):
        row.sort()
        if [w[4] for w in row] == [str(h) for h in range(1, 19)]:
            found.append(row)
    return found


def is_bar(pixel):
    return any(all(abs(p - c) <= 30 for p, c in zip(pixel[:3], colour)) for colour in BAR_COLOURS)


def bar_extent(image, x, top, bottom):
    """The first and last row of bar colour in the column, in pixels, or None."""
    rows = [y for y in range(top, bottom) if is_bar(image.getpixel((x, y)))]
    return (rows[0], rows[-1]) if rows else None


def check_difficulty_chart(name, pdf, folder, report):
    pages = words_of(pdf, folder)
    run(["pdftoppm", "-r", str(DPI), "-png", pdf, os.path.join(folder, "page")])
    scale = DPI / 72
    for number, words in enumerate(pages, start=1):
        # The difficulty chart's hole numbers: the first row of them with its legend ("settled
        # index") above, within the chart's height; the sheet's table has such a row too.
        charts = [(row, [w for w in words if w[4] == "settled" and 0 < row[0][1] - w[3] < 160])
                  for row in axis_rows(words)]
        charts = [(row, legend) for row, legend in charts if legend]
        if not charts:
            continue
        axis, legend = charts[0]
        top_pt = max(w[3] for w in legend)
        bottom_pt = axis[0][1]
        images = sorted(f for f in os.listdir(folder) if f.startswith("page-"))
        image = Image.open(os.path.join(folder, images[number - 1])).convert("RGB")
        centres = [(w[0] + w[2]) / 2 for w in axis]
        extents = []
        for hole, centre in enumerate(centres, start=1):
            extent = bar_extent(image, round(centre * scale), round(top_pt * scale),
                                round(bottom_pt * scale))
            if extent is None:
                fail(name, f"no bar at hole {hole}")
            extents.append(extent)
        # Between two holes there is room: no bar reaches across.
        for hole in range(1, 18):
            middle = (centres[hole - 1] + centres[hole]) / 2
            if bar_extent(image, round(middle * scale), round(top_pt * scale),
                          round(bottom_pt * scale)):
                fail(name, f"a bar reaches between holes {hole} and {hole + 1}")
        holes = report["holes"]
        ranked = sorted(holes, key=lambda h: h["difficulty"])
        easiest, hardest = ranked[0]["hole"], ranked[-1]["hole"]
        far = (ranked[-1]["difficulty"] - ranked[-1]["standardError"]) - (
            ranked[0]["difficulty"] + ranked[0]["standardError"])
        a, b = extents[hardest - 1], extents[easiest - 1]
        if far > 0 and a and b and not a[1] < b[0]:
            fail(name, f"the bars of holes {hardest} and {easiest}, far apart, overlap")
        check_other_charts(name, words, image, scale, report)
        # The suggested index of each hole above its bar.
        slot = (centres[-1] - centres[0]) / 17
        for hole, centre in enumerate(centres, start=1):
            index = str(report["card"][hole - 1])
            extent = extents[hole - 1]
            labels = [w for w in words
                      if w[4] == index and abs((w[0] + w[2]) / 2 - centre) < slot / 2
                      and top_pt - 1 <= w[1] and w[3] < bottom_pt
                      and (extent is None or w[3] <= extent[0] / scale + 1)]
            if not labels:
                fail(name, f"no label {index} above the bar of hole {hole}")
        return
    fail(name, "no chart with the hole numbers 1 to 18 along it")


def chart_after(words, legend_word):
    """The hole numbers under the chart whose legend has this word, and the legend's bottom."""
    for row in axis_rows(words):
        legend = [w for w in words if w[4] == legend_word and 0 < row[0][1] - w[3] < 160]
        if legend:
            return row, max(w[3] for w in legend)
    return None, None


def check_marks(name, words, image, scale, legend_word, chart, mark, label=None):
    """The chart whose legend has the word: a mark of bar colour at every hole number, and
    where `label` gives the texts a hole's label may read, that label above it."""
    axis, top = chart_after(words, legend_word)
    if axis is None:
        fail(name, f"no chart of {chart}")
        return
    for hole, word in enumerate(axis, start=1):
        centre = (word[0] + word[2]) / 2
        if not bar_extent(image, round(centre * scale), round(top * scale),
                          round(word[1] * scale)):
            fail(name, f"no {mark} at hole {hole}")
        if label and not any(w[4] in label(hole) and abs((w[0] + w[2]) / 2 - centre) < 12
                             and top - 1 <= w[1] and w[3] < word[1] for w in words):
            fail(name, f"no label above the {mark} of hole {hole}")


def check_other_charts(name, words, image, scale, report):
    """The resample ranges: a bar and its Holds share at every hole. The handicap groups: the
    high group's square at every hole."""
    def shares(hole):
        holds = report["holes"][hole - 1]["stability"]["holds"] * 100
        return {f"{int(holds)}%", f"{int(holds) + 1}%"}

    if report.get("resampling"):
        check_marks(name, words, image, scale, "holds", "the resample ranges", "resample range",
                    shares)
    if report.get("handicapGroups"):
        check_marks(name, words, image, scale, "high", "the handicap groups",
                    "mean of the high group")


def check_page(name, html, folder, report):
    if not re.search(r"^<!DOCTYPE html>", html):
        fail(name, "the page does not begin as HTML5")
    tidy = subprocess.run(["tidy", "-q", "-e", "-utf8"], input=html.encode(), timeout=LIMIT,
                          capture_output=True)
    if tidy.returncode != 0:
        fail(name, "tidy: " + tidy.stderr.decode(errors="replace"))
    svgs = re.findall(r"<svg.*?</svg>", html, re.S)
    for svg in svgs:
        try:
            root = ElementTree.fromstring(svg)
            ns = "{http://www.w3.org/2000/svg}"
            if root.find(ns + "title") is None or root.find(ns + "desc") is None:
                fail(name, "an SVG without a title and a description")
        except ElementTree.ParseError as error:
            fail(name, f"an SVG is not well formed: {error}")
    if not svgs:
        fail(name, "no chart")
    if re.search(r"<script|<link|<img|<iframe|\bsrc=|@import", html, re.I):
        fail(name, "the page fetches or runs something")
    outside = set(re.findall(r"https?://[^\s\"')]+", html)) - {"http://www.w3.org/2000/svg"}
    if outside:
        fail(name, f"addresses outside the page: {sorted(outside)}")
    page = os.path.join(folder, "page.html")
    with open(page, "w", encoding="utf-8") as out:
        out.write(html)
    pdf = os.path.join(folder, "page.pdf")
    chromium("--no-pdf-header-footer", f"--print-to-pdf={pdf}", "file://" + page)
    info = run(["pdfinfo", pdf]).stdout.decode()
    pages = int(re.search(r"Pages:\s+(\d+)", info).group(1))
    if pages > 2:
        fail(name, f"{pages} pages printed, more than two")
    if "(A4)" not in info:
        fail(name, "not printed on A4")
    chromium("--window-size=1000,4200", f"--screenshot={os.path.join(folder, 'screen.png')}",
             "file://" + page)
    check_difficulty_chart(name, pdf, folder, report)


def main():
    rate, source, work = (os.path.abspath(a) for a in sys.argv[1:4])
    data = os.path.join(source, "tests", "data")
    season = os.path.join(source, "data", "sample-season-cards.csv")
    pages = {
        "meadow-30": ["--report", "--current", CURRENT, "meadow-30.course"],
        "sample season": ["--pool", "--seed", "1", "--resamples", "400", "--current", CURRENT,
                          season],
    }
    for name, arguments in pages.items():
        folder = os.path.join(work, name.replace(" ", "-"))
        os.makedirs(folder, exist_ok=True)
        for old in os.listdir(folder):
            os.remove(os.path.join(folder, old))
        html = run([rate, "--format", "html", *arguments], cwd=data).stdout.decode()
        report = json.loads(run([rate, "--format", "json", *arguments], cwd=data).stdout)
        analysis = report["analyses"][0] if "analyses" in report else report["analysis"]
        check_page(name, html, folder, analysis)
    # A plain run prints the sheet as a page, valid as well.
    sheet = run([rate, "--format", "html", "oak-valley.course"], cwd=data).stdout.decode()
    tidy = subprocess.run(["tidy", "-q", "-e", "-utf8"], input=sheet.encode(), timeout=LIMIT,
                          capture_output=True)
    if tidy.returncode != 0 or "<table" not in sheet:
        fail("oak-valley sheet", "tidy: " + tidy.stderr.decode(errors="replace"))
    for failure in failures:
        print(failure)
    print("page checks: " + ("failed" if failures else "passed"))
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
